// The store beside plain SQLite doing the same work: 100,000 writes committed 100 per frame
// through the same upsert (and the same WAL checkpoints), the cost of committing per frame
// rather than once, save now (it waits for the disk), a read, and opening a filled store with
// the same checks. The keys are made before anything is timed.
#include "../tests/platform/store/TempFolder.h"
#include "BenchSupport.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSchema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace {

using kv::SqliteStore;
using kv::test::TempFolder;

const int kWrites = kv::bench::sized(100000, 2000);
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
    (void)keys(); // made before any timing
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
    (void)keys();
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
    (void)keys();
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

long long queryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

// Bare SQLite doing the same work by hand: the folder lock, the file's header, the schema
// marks and table, the integrity check, the WAL journal and every row into a hash map of
// values. The floor for the figure above.
void BM_StoreOpenRawSqlite1000Keys(benchmark::State& state) {
    TempFolder folder;
    fill1000(folder.path());
    const std::string file = (folder.path() / "progress.db").string();
    const std::string lockFile = (folder.path() / "korvessa.lock").string();
    using Value = std::variant<int, float, std::string>;
    for (auto _ : state) {
        const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ::flock(lock, LOCK_EX | LOCK_NB);
        char header[16] = {};
        std::ifstream(file, std::ios::binary).read(header, sizeof header);
        benchmark::DoNotOptimize(header);
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 200);
        bool sound = queryInt(db, "SELECT count(*) FROM sqlite_schema") > 0 &&
                     queryInt(db, "PRAGMA application_id") == kv::StoreSchema::kApplicationId &&
                     queryInt(db, "PRAGMA user_version") == kv::StoreSchema::kVersion;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('progress') ORDER BY cid",
                           -1, &st, nullptr);
        std::vector<std::string> columns;
        while (sqlite3_step(st) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
        sound = sound && sqlite3_step(st) == SQLITE_ROW &&
                std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                     nullptr);
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM progress", -1, &st, nullptr);
        std::unordered_map<std::string, Value> values;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            const std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (kind == "integer")
                values[std::move(key)] = sqlite3_column_int(st, 2);
            else if (kind == "float")
                values[std::move(key)] = static_cast<float>(sqlite3_column_double(st, 2));
            else
                values[std::move(key)] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(values);
        benchmark::DoNotOptimize(sound);
        state.PauseTiming();
        sqlite3_close(db);
        ::close(lock);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpenRawSqlite1000Keys)->Unit(benchmark::kMicrosecond);

} // namespace
