#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "state/StoreConstants.h"
#include "story/StoryPurchases.h"

namespace {

// A purchase inside a story: the spend, the item and its wearing written as one unit of the store.
void BM_PurchaseOutfit(benchmark::State& state) {
    auto dir = (std::filesystem::temp_directory_path() / "starling-bench-purchase").string();
    std::filesystem::remove_all(dir);
    {
        engine::EngineConfig config;
        config.dataDir = dir;
        engine::Engine eng(config);
        state::StoreConstants::totalCoins.set(2'000'000'000);
        state::StoreConstants::earnedCoins.set(2'000'000'000);
        int i = 0;
        for (auto _ : state) story::StoryPurchases::buyOutfit("bench" + std::to_string(++i), "right", [] {});
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PurchaseOutfit);

// The same writes one by one, each committed on its own (what a purchase cost before it was one unit).
void BM_PurchaseWritesOneByOne(benchmark::State& state) {
    auto dir = (std::filesystem::temp_directory_path() / "starling-bench-purchase-plain").string();
    std::filesystem::remove_all(dir);
    {
        engine::EngineConfig config;
        config.dataDir = dir;
        engine::Engine eng(config);
        auto& store = eng.store();
        int i = 0;
        for (auto _ : state) {
            ++i;
            store.setInt("earnedCoins", i);
            store.setInt("totalCoins", i);
            store.setInt("bench" + std::to_string(i) + "right", 1);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PurchaseWritesOneByOne);

}  // namespace
