#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/image/ImageCodec.h"
#include "localization/LanguageSelectionScript.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"
#include "platform/Platform.h"
#include "state/GameConstants.h"

namespace {

class Game {
  public:
    explicit Game(const std::string& scene)
        : dir_((std::filesystem::temp_directory_path() / "starling-bench-language").string()) {
        std::filesystem::remove_all(dir_);
        game::registerGame();
        engine::installImageDecoder();
        engine::EngineConfig config;
        config.assetsDir = std::string(STARLING_SOURCE_DIR) + "/assets";
        config.dataDir = dir_;
        engine_ = std::make_unique<engine::Engine>(config);
        localization::TextLocalization::Init();
        localization::TextLocalization::SelectLanguage("English");
        state::GameConstants::currentStoryNumber.set(2);
        state::GameConstants::currentChapterNumber.set(2);
        ok_ = engine_->loadSceneNow(scene);
        for (int i = 0; ok_ && i < 3; ++i) frame();
    }
    ~Game() {
        engine_.reset();
        platform::Platform::reset();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }
    void frame() { engine_->frame({1.0f / 60.0f, false}); }
    int labels() const {
        int n = 0;
        for (engine::Scene* s : engine_->scenes())
            for (auto& root : s->roots())
                n += static_cast<int>(root->getComponentsInChildren<localization::TextLocalize>(true).size());
        return n;
    }

  private:
    std::string dir_;
    std::unique_ptr<engine::Engine> engine_;
    bool ok_ = false;
};

// The table switched to another language on the story list: every localized label of the screen takes
// its new text (the change event), nothing is reloaded.
void BM_LanguageSwitchStoryList(benchmark::State& state) {
    Game game("ChapterSelectionScreen");
    if (!game.ok()) return state.SkipWithError("the story list does not load");
    bool french = false;
    for (auto _ : state) {
        french = !french;
        game.engine().dispatch(
            [&] { localization::TextLocalization::SelectLanguage(french ? "French" : "English"); });
    }
    state.counters["labels"] = game.labels();
}
BENCHMARK(BM_LanguageSwitchStoryList)->Unit(benchmark::kMicrosecond);

// The language panel's confirmation on the end screen, as the player makes it: the choice stored, the
// table switched and the end screen loaded again, up to its first drawn frame.
void BM_LanguageConfirmOnEndScreen(benchmark::State& state) {
    Game game("EndScene");
    if (!game.ok()) return state.SkipWithError("the end screen does not load");
    bool french = false;
    for (auto _ : state) {
        french = !french;
        auto* panel = game.engine().findComponent<localization::LanguageSelectionScript>(true);
        if (!panel) return state.SkipWithError("the end screen has no language panel");
        game.engine().dispatch([&] {
            panel->changeLanguage(french ? "French" : "English");
            panel->confirmedLanguage();
        });
        game.frame();
    }
    state.counters["labels"] = game.labels();
}
BENCHMARK(BM_LanguageConfirmOnEndScreen)->Unit(benchmark::kMillisecond);

// The whole table read again from its CSV files (what a reload of the table costs).
void BM_LocalizationTableReload(benchmark::State& state) {
    Game game("Blank");
    for (auto _ : state) localization::TextLocalization::Reload();
    state.counters["keys"] = static_cast<double>(localization::TextLocalization::Keys().size());
}
BENCHMARK(BM_LocalizationTableReload)->Unit(benchmark::kMillisecond);

}  // namespace
