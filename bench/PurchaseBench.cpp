#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/Engine.h"
#include "engine/image/ImageCodec.h"
#include "platform/LocalBillingService.h"
#include "platform/Platform.h"
#include "platform/VideoOverlay.h"
#include "state/StoreConstants.h"
#include "store/StoreScript.h"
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

struct GameFixture {
    std::string dir;
    std::unique_ptr<engine::Engine> eng;
    explicit GameFixture(const std::string& name) {
        dir = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(dir);
        game::registerGame();
        engine::installImageDecoder();
        engine::EngineConfig config;
        config.assetsDir = std::string(STARLING_SOURCE_DIR) + "/assets";
        config.dataDir = dir;
        eng = std::make_unique<engine::Engine>(config);
    }
    ~GameFixture() {
        eng.reset();
        platform::Platform::reset();
        std::filesystem::remove_all(dir);
    }
};

// One paid purchase settled: the ledger records the payment (an atomic file write), the pack is credited
// with the record of its token in one store transaction, and the consumption removes it from the ledger.
void BM_PurchaseSettle(benchmark::State& state) {
    GameFixture f("starling-bench-purchase-settle");
    auto& billing = dynamic_cast<platform::LocalBillingService&>(platform::Platform::billing());
    billing.initialise("key");
    f.eng->frame({1.0f / 60.0f, false});
    for (auto _ : state) {
        platform::BillingPurchase purchase{"com.orri.starlingdiaries.coinpack_1",
                                           billing.ledger().newToken()};
        billing.ledger().add(purchase, false);
        f.eng->dispatch([&] { store::StoreScript::settlePurchase(purchase); });
        f.eng->frame({1.0f / 60.0f, false});  // the consumption's answer
    }
    if (!billing.ledger().entries().empty()) state.SkipWithError("a purchase was left unconsumed");
}
BENCHMARK(BM_PurchaseSettle)->Unit(benchmark::kMillisecond);

// One frame with the video overlay open (the trailer's panning and fading).
void BM_VideoOverlayFrame(benchmark::State& state) {
    GameFixture f("starling-bench-video");
    f.eng->dispatch([] {
        platform::VideoOverlay::open(platform::VideoOverlay::Kind::Rewarded, 2,
                                     platform::VideoOverlay::Ending::Player, [](bool) {});
    });
    f.eng->frame({1.0f / 60.0f, false});
    for (auto _ : state) f.eng->frame({1.0f / 60.0f, false});
    if (!platform::VideoOverlay::isOpen()) state.SkipWithError("the overlay closed");
}
BENCHMARK(BM_VideoOverlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
