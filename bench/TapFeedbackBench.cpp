// How fast a tap shows on the screen, on the shipped screens with the game's own data (local SDKs, offline),
// each iteration a fresh game on a fresh data folder brought to the screen (not timed):
//   BM_TapFeedback/StoryCard      the story list's card of the free story 2 (the heart burst waits 1.2 s
//                                 before the chapter list opens)
//   BM_TapFeedback/HeroineSelect  the chapter list's Select of the heroine (the girls play for 3 s before
//                                 the name panel opens)
//   BM_TapFeedback/PlayChapter    the chapter list's Play, heroine named (the title card, then the story
//                                 scene loads)
//   BM_TapFeedback/TapToContinue  the intro's tap (the story list loads at once)
// The time reported is the wall time from the tap to the first picture that differs from the one before
// it, counting the work the tap starts (a load included) up to that picture: either the picture the
// presenter draws from its present hook before a load, or the next frame's. Counters:
//   visible_frames  game frames after the tap until that picture (0: the tap's own picture)
//   answer_s        game seconds until the next screen or panel answers taps (the waits the screens ask
//                   for, plus their loads), which is how long a tap went without any change before
//   load_ms         wall time of the whole-screen load the tap leads to (0 when there is none)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/runner/GameSession.h"
#include "app/window/DisplayList.h"
#include "app/window/InputRouter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/LoadingIndicator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Case {
    // Brings a fresh game to the screen of the tap; returns the object to tap.
    std::function<engine::GameObject*(app::GameSession&)> prepare;
    // The tap has its answer: the next screen or panel takes taps.
    std::function<bool(engine::Engine&)> answered;
};

void frames(app::GameSession& s, int n) {
    for (int i = 0; i < n; ++i) s.frame(1.0f / 60.0f);
}

engine::GameObject* toStoryList(app::GameSession& s) {
    auto& e = s.engine();
    e.store().setInt("ConsentPopupShown", 1);
    e.store().setInt("askLocationPermission", 1);
    frames(s, 3);
    app::InputRouter(e).tap(e.find("Canvas/TapToContinue"));
    frames(s, 3);
    return e.find("Canvas/StoryList/StorySlot1/StoryButton1");
}

const Case kStoryCard{toStoryList, [](engine::Engine& e) {
                          return e.activeSceneName() == "LevelSelectionScreen" &&
                                 !engine::LoadingIndicator::isShowing();
                      }};

const Case kHeroineSelect{
    [](app::GameSession& s) -> engine::GameObject* {
        auto& e = s.engine();
        app::InputRouter router(e);
        router.tap(toStoryList(s));
        frames(s, 120);
        router.tap(e.find("Canvas/LevelObjectPanel/StartReqPanel"));
        frames(s, 2);
        router.tap(e.find("Canvas/CharacterSelectionPanel/Girls/Story2Characters/Girl1"));
        frames(s, 2);
        return e.find("Canvas/CharacterSelectionPanel/SelectButton");
    },
    [](engine::Engine& e) {
        engine::GameObject* panel = e.find("Canvas/CharacterNamePanel");
        return panel && panel->activeInHierarchy() && !engine::LoadingIndicator::isShowing();
    }};

// The chapter list's Play with the heroine chosen and named: the title card, then the story scene.
const Case kPlayChapter{[](app::GameSession& s) -> engine::GameObject* {
                            auto& e = s.engine();
                            e.store().setInt("currentStoryNumber", 2);
                            e.store().setInt("currentChapterNumber", 1);
                            e.store().setString("PlayerName", "Ava");
                            e.store().setInt("SelectedCharacter", 1);
                            e.store().setInt("isStory2NameGiven", 1);
                            e.store().setInt("totalMoves", 4);
                            frames(s, 3);
                            e.dispatch([&] { e.loadScene("LevelSelectionScreen"); });
                            frames(s, 5);
                            return e.find("Canvas/LevelObjectPanel/StartReqPanel");
                        },
                        [](engine::Engine& e) {
                            return e.activeSceneName() == "Story2Scene" &&
                                   !engine::LoadingIndicator::isShowing();
                        }};

const Case kTapToContinue{[](app::GameSession& s) -> engine::GameObject* {
                              s.engine().store().setInt("ConsentPopupShown", 1);
                              frames(s, 3);
                              return s.engine().find("Canvas/TapToContinue");
                          },
                          [](engine::Engine& e) {
                              return e.activeSceneName() == "ChapterSelectionScreen" &&
                                     !engine::LoadingIndicator::isShowing();
                          }};

void BM_TapFeedback(benchmark::State& state, const Case& c) {
    const std::string dir = (fs::temp_directory_path() / "starling-bench-tap").string();
    double visibleFrames = 0, answerSeconds = 0, loadMs = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        app::SessionOptions options;
        options.assetsDir = std::string(STARLING_SOURCE_DIR) + "/assets";
        options.dataDir = dir;
        options.clockStart = 1798761600;
        engine::DeviceInfo device;
        device.networkReachable = false;  // the built-in stories and offline values: no server is asked
        app::GameSession session(options, &device);
        if (!session.launch()) {
            state.SkipWithError("the game did not start");
            return;
        }
        engine::Engine& e = session.engine();
        engine::GameObject* target = c.prepare(session);
        if (!target) {
            state.SkipWithError("no control to tap");
            return;
        }
        const uint64_t before = app::DisplayList::build(e).hash();
        Clock::time_point visibleAt{}, loadStart{}, loadEnd{};
        bool visible = false;
        e.setPresentHook([&] {
            if (!visible && app::DisplayList::build(e).hash() != before) {
                visible = true;
                visibleAt = Clock::now();
            }
        });
        engine::Subscription starting = e.addSceneLoadStartingListener(
            [&](const std::string&, engine::Engine::LoadMode) { loadStart = Clock::now(); });
        engine::Subscription loaded =
            e.addSceneLoadedListener([&](const std::string&, engine::Engine::LoadMode mode) {
                if (mode == engine::Engine::LoadMode::Single) loadEnd = Clock::now();
            });

        const Clock::time_point tap = Clock::now();
        app::InputRouter(e).tap(target);
        int n = 0;
        while (!visible && n < 600) {
            if (app::DisplayList::build(e).hash() != before) {
                visible = true;
                visibleAt = Clock::now();
                break;
            }
            session.frame(1.0f / 60.0f);
            ++n;
        }
        visibleFrames += n;
        int m = n;
        while (!c.answered(e) && m < 600) {
            session.frame(1.0f / 60.0f);
            ++m;
        }
        answerSeconds += m / 60.0;
        if (loadEnd > loadStart)
            loadMs += std::chrono::duration<double, std::milli>(loadEnd - loadStart).count();
        state.SetIterationTime(std::chrono::duration<double>(visibleAt - tap).count());
        starting.reset();
        loaded.reset();
        e.setPresentHook(nullptr);
        session.shutdown();
    }
    fs::remove_all(dir);
    const double runs = static_cast<double>(state.iterations());
    state.counters["visible_frames"] = visibleFrames / runs;
    state.counters["answer_s"] = answerSeconds / runs;
    state.counters["load_ms"] = loadMs / runs;
}

BENCHMARK_CAPTURE(BM_TapFeedback, StoryCard, kStoryCard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_TapFeedback, HeroineSelect, kHeroineSelect)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_TapFeedback, PlayChapter, kPlayChapter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_TapFeedback, TapToContinue, kTapToContinue)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
