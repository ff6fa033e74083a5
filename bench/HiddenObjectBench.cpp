#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "app/window/DisplayList.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/TouchCamera.h"
#include "engine/WorldPick.h"
#include "engine/image/ImageCodec.h"
#include "hidden_object/HOGameplayScript.h"
#include "platform/Platform.h"
#include "state/GameConstants.h"

namespace {

// The shipped hidden-object scene with level 8 (no tutorial) playing: the picture of 2160 x 3840 pixels,
// its fourteen objects with their colliders, the countdown running.
class Round {
  public:
    Round() : dir_((std::filesystem::temp_directory_path() / "starling-bench-hidden-object").string()) {
        std::filesystem::remove_all(dir_);
        game::registerGame();
        engine::installImageDecoder();
        engine::EngineConfig config;
        config.assetsDir = std::string(STARLING_SOURCE_DIR) + "/assets";
        config.dataDir = dir_;
        engine_ = std::make_unique<engine::Engine>(config);
        state::GameConstants::currentStoryNumber.set(2);
        state::GameConstants::currentHiddenObjectLevelNumber.set(8);
        ok_ = engine_->loadSceneNow("HiddenObjectScene");
        if (!ok_) return;
        frame();
        auto* level = engine_->findComponent<hidden_object::HOGameplayScript>();
        ok_ = level != nullptr;
        if (ok_) engine_->dispatch([level] { level->onPlayButtonClicked(); });
        for (int i = 0; i < 60; ++i) frame();
    }
    ~Round() {
        engine_.reset();
        platform::Platform::reset();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }
    void frame() { engine_->frame({1.0f / 60.0f, false}); }

  private:
    std::string dir_;
    std::unique_ptr<engine::Engine> engine_;
    bool ok_ = false;
};

// One frame of a round in play (countdown, level logic, camera), without drawing.
void BM_HiddenObjectRoundFrame(benchmark::State& state) {
    Round round;
    if (!round.ok()) return state.SkipWithError("the hidden-object scene does not load");
    for (auto _ : state) round.frame();
}
BENCHMARK(BM_HiddenObjectRoundFrame)->Unit(benchmark::kMicrosecond);

// One frame of a round drawn in software at the reference size: the visible part of the picture and the
// interface.
void BM_HiddenObjectRoundDrawn(benchmark::State& state) {
    Round round;
    if (!round.ok()) return state.SkipWithError("the hidden-object scene does not load");
    app::OffscreenRenderer renderer;
    std::string error;
    if (!renderer.ready(error)) return state.SkipWithError(error.c_str());
    renderer.draw(app::DisplayList::build(round.engine()));
    for (auto _ : state) {
        round.frame();
        renderer.draw(app::DisplayList::build(round.engine()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HiddenObjectRoundDrawn)->Unit(benchmark::kMillisecond);

// The pick of a tap on the picture: the frontmost collider under a canvas point, over a grid of points
// that hit objects and the empty picture alike.
void BM_HiddenObjectPick(benchmark::State& state) {
    Round round;
    if (!round.ok()) return state.SkipWithError("the hidden-object scene does not load");
    engine::TouchCamera* touch = engine::TouchCamera::live(round.engine());
    if (!touch || !touch->camera()) return state.SkipWithError("no touch camera");
    const engine::Camera& camera = *touch->camera();
    int hits = 0, picks = 0;
    for (auto _ : state) {
        for (float y = 100; y < 1920; y += 200)
            for (float x = 60; x < 1080; x += 120) {
                engine::WorldHit hit = engine::WorldPick::atCanvas(round.engine(), camera, {x, y});
                hits += hit ? 1 : 0;
                ++picks;
            }
    }
    state.counters["picks"] = benchmark::Counter(static_cast<double>(picks), benchmark::Counter::kIsRate);
    state.counters["hit share"] = picks ? static_cast<double>(hits) / picks : 0;
}
BENCHMARK(BM_HiddenObjectPick)->Unit(benchmark::kMicrosecond);

}  // namespace
