// The store against plain SQLite: 100,000 writes committed per frame versus one transaction,
// the cost of save now (it waits for the disk), of a read, and of opening a filled store.
#include "../tests/platform/store/TempFolder.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSchema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using kv::SqliteStore;
using kv::test::TempFolder;

constexpr int kWrites = 100000;
constexpr int kWritesPerFrame = 100;

const std::vector<std::string>& keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kWrites; ++i)
            v.push_back("Key" + std::to_string(i));
        return v;
    }();
    return k;
}

void BM_StoreWrites100kCommittedPerFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder folder;
        auto store = SqliteStore::open(folder.path()).store;
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            store->setInt(keys()[i], i);
            if ((i + 1) % kWritesPerFrame == 0)
                store->commitFrame();
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_StoreWrites100kCommittedPerFrame)->Unit(benchmark::kMillisecond);

// The same rows through bare SQLite in a single transaction: the floor for the figure above.
void BM_StoreRawSqliteBaseline100kOneTransaction(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder folder;
        sqlite3* db = nullptr;
        sqlite3_open((folder.path() / "progress.db").c_str(), &db);
        kv::StoreSchema::create(db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO progress VALUES(?1, 'integer', ?2)", -1, &st, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kWrites; ++i) {
            const std::string& key = keys()[i];
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_StoreRawSqliteBaseline100kOneTransaction)->Unit(benchmark::kMillisecond);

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

// Opening loads every value and runs the integrity check: the cost at game start.
void BM_StoreOpen1000Keys(benchmark::State& state) {
    TempFolder folder;
    {
        auto store = SqliteStore::open(folder.path()).store;
        for (int i = 0; i < 1000; ++i)
            store->setInt(keys()[i], i);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SqliteStore::open(folder.path()).store);
}
BENCHMARK(BM_StoreOpen1000Keys)->Unit(benchmark::kMicrosecond);

} // namespace
