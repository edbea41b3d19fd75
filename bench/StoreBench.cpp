// The store beside plain SQLite doing the same work: 100,000 writes committed 100 per frame
// through the same upsert (and the same WAL checkpoints), the cost of committing per frame
// rather than once, save now (it waits for the disk), a read, and opening a filled store.
#include "../tests/platform/store/TempFolder.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSchema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kv::SqliteStore;
using kv::test::TempFolder;

constexpr int kWrites = 100000;
constexpr int kWritesPerFrame = 100;
constexpr const char* kUpsert =
    "INSERT INTO progress(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

const std::vector<std::string>& keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kWrites; ++i)
            v.push_back("Key" + std::to_string(i));
        return v;
    }();
    return k;
}

// A fresh folder per iteration, made and removed outside the timed part.
class Folders {
public:
    explicit Folders(benchmark::State& state) : state_(state) {}
    const std::filesystem::path& next() {
        state_.PauseTiming();
        current_ = std::make_unique<TempFolder>();
        state_.ResumeTiming();
        return current_->path();
    }
    void drop() {
        state_.PauseTiming();
        current_.reset();
        state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    std::unique_ptr<TempFolder> current_;
};

void BM_StoreWrites100kCommittedPerFrame(benchmark::State& state) {
    Folders folders(state);
    for (auto _ : state) {
        const auto& folder = folders.next();
        state.PauseTiming();
        auto store = SqliteStore::open(folder).store;
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            store->setInt(keys()[i], i);
            if ((i + 1) % kWritesPerFrame == 0)
                store->commitFrame();
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
        folders.drop();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_StoreWrites100kCommittedPerFrame)->Unit(benchmark::kMillisecond);

// Bare SQLite set up as the store sets itself up, writing the same rows with the same
// statement in transactions of `range(0)` rows: 100 is what the store does, 100,000 is one
// transaction (the pair gives the cost of committing every frame).
void BM_StoreRawSqlite100k(benchmark::State& state) {
    const int perTransaction = static_cast<int>(state.range(0));
    Folders folders(state);
    for (auto _ : state) {
        const auto& folder = folders.next();
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open((folder / "progress.db").c_str(), &db);
        kv::StoreSchema::create(db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kUpsert, -1, &st, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            if (i % perTransaction == 0)
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const std::string& key = keys()[i];
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "integer", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, i);
            sqlite3_step(st);
            sqlite3_reset(st);
            if ((i + 1) % perTransaction == 0)
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.ResumeTiming();
        folders.drop();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_StoreRawSqlite100k)
    ->ArgName("perTransaction")
    ->Arg(kWritesPerFrame)
    ->Arg(kWrites)
    ->Unit(benchmark::kMillisecond);

void BM_StoreSaveNow(benchmark::State& state) {
    TempFolder folder;
    auto store = SqliteStore::open(folder.path()).store;
    for (int i = 0; i < 1000; ++i)
        store->setInt(keys()[i], i);
    store->save();
    int coins = 0;
    for (auto _ : state) {
        store->setInt("Coins", ++coins);
        store->save();
    }
}
BENCHMARK(BM_StoreSaveNow)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
    TempFolder folder;
    auto store = SqliteStore::open(folder.path()).store;
    for (int i = 0; i < 1000; ++i)
        store->setInt(keys()[i], i);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt(keys()[i++ % 1000]));
}
BENCHMARK(BM_StoreRead);

void fill1000(const std::filesystem::path& folder) {
    auto store = SqliteStore::open(folder).store;
    for (int i = 0; i < 1000; ++i)
        store->setInt(keys()[i], i);
}

// Opening locks the folder, checks the file's header, schema and integrity and loads every
// value: the cost at game start. Closing is not timed.
void BM_StoreOpen1000Keys(benchmark::State& state) {
    TempFolder folder;
    fill1000(folder.path());
    for (auto _ : state) {
        auto opened = SqliteStore::open(folder.path());
        benchmark::DoNotOptimize(opened.store);
        state.PauseTiming();
        opened.store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpen1000Keys)->Unit(benchmark::kMicrosecond);

// Bare SQLite opening the same file and reading every row: the floor for the figure above.
void BM_StoreOpenRawSqlite1000Keys(benchmark::State& state) {
    TempFolder folder;
    fill1000(folder.path());
    const std::string file = (folder.path() / "progress.db").string();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM progress", -1, &st, nullptr);
        std::vector<std::pair<std::string, int>> rows;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                              sqlite3_column_int(st, 2));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpenRawSqlite1000Keys)->Unit(benchmark::kMicrosecond);

} // namespace
