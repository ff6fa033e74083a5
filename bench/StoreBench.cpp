/*
 * Measures writes, a read, a flush and a small group of writes against a store already holding
 * 10,000 integer keys. Each benchmark builds its own fixture before its timing loop, so opening
 * and filling the store is not timed. The fixtures share one fixed folder under the temporary
 * directory and delete it on entry and exit, so two runs at the same time would remove each
 * other's files.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/PersistentStore.h"

namespace {

struct StoreFixture {
    std::string dir;
    std::unique_ptr<engine::PersistentStore> store;
    StoreFixture() {
        dir = (std::filesystem::temp_directory_path() / "starling-bench-store").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = engine::PersistentStore::open(dir + "/prefs.db", "bench");
        // The story part cycles through 0 to 13 while the chapter part keeps rising, so no key
        // repeats: i = 17 gives "Story3Chapter17".
        for (int i = 0; i < 10000; ++i)
            store->setInt("Story" + std::to_string(i % 14) + "Chapter" + std::to_string(i), i);
    }
    ~StoreFixture() {
        // The store is destroyed before its folder is removed, so that its file is not deleted
        // under an open store.
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_StoreSetInt(benchmark::State& state) {
    StoreFixture f;
    int i = 0;
    for (auto _ : state) f.store->setInt("totalCoins", ++i);
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    StoreFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.store->getInt("Story3Chapter5003"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetString(benchmark::State& state) {
    StoreFixture f;
    int i = 0;
    for (auto _ : state) f.store->setString("PlayerName12", "Heroine " + std::to_string(++i));
}
BENCHMARK(BM_StoreSetString);

void BM_StoreFlush(benchmark::State& state) {
    StoreFixture f;
    int i = 0;
    for (auto _ : state) {
        // The write belongs to the timed pass, so the figure covers a write plus a flush.
        f.store->setInt("totalMoves", ++i);
        f.store->flush();
    }
}
BENCHMARK(BM_StoreFlush);

// The end screen's reward: the chapter mark, the balance and the earned tally, written one by one (each
// committed on its own) and as one transaction.
void BM_StoreRewardSeparateWrites(benchmark::State& state) {
    StoreFixture f;
    int i = 0;
    for (auto _ : state) {
        ++i;
        f.store->setInt("Story2Chapter" + std::to_string(i % 30 + 1), 2);
        f.store->setInt("totalCoins", i * 10);
        f.store->setInt("earnedCoins", i * 10);
    }
}
BENCHMARK(BM_StoreRewardSeparateWrites);

void BM_StoreRewardTransaction(benchmark::State& state) {
    StoreFixture f;
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Uses the same keys and values as the separate writes above, so that the two timings
        // differ by the grouping alone.
        f.store->transaction([&] {
            f.store->setInt("Story2Chapter" + std::to_string(i % 30 + 1), 2);
            f.store->setInt("totalCoins", i * 10);
            f.store->setInt("earnedCoins", i * 10);
        });
    }
}
BENCHMARK(BM_StoreRewardTransaction);

}  // namespace
