// A changed frame on the shipped screens, drawn in software at 1080 x 1920 the way the window draws: the
// game's frame, its display list and the picture, with the renderer's textures kept from frame to frame.
//   BM_ChangedFrame/StoryList      the story list, each frame a story card pressed or let go (what a tap
//                                  shows on a list that otherwise stands still)
//   BM_ChangedFrame/StagedChapter  story 2, chapter 1 as played: the speech dialog writing its lines
//                                  (a tap, not timed, advances a line once it is written)
// Counters: items (what the display list holds) and changed (the share of timed frames whose picture
// differed from the one before; only those are drawn, as in the window).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/runner/GameSession.h"
#include "app/runner/StagePlayer.h"
#include "app/window/DisplayList.h"
#include "app/window/InputRouter.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void frames(app::GameSession& s, int n) {
    for (int i = 0; i < n; ++i) s.frame(1.0f / 60.0f);
}

struct Screen {
    // Brings a fresh game to the screen; false when it cannot.
    std::function<bool(app::GameSession&)> prepare;
    // Before each timed frame (not timed): what the player does; sets the presenter's state.
    std::function<void(app::GameSession&, app::PresenterState&, bool lastChanged)> between;
};

const Screen kStoryList{[](app::GameSession& s) {
                            auto& e = s.engine();
                            e.store().setInt("ConsentPopupShown", 1);
                            e.store().setInt("askLocationPermission", 1);
                            frames(s, 3);
                            app::InputRouter(e).tap(e.find("Canvas/TapToContinue"));
                            frames(s, 60);
                            return e.activeSceneName() == "ChapterSelectionScreen" &&
                                   e.find("Canvas/StoryList/StorySlot4/StoryButton4") != nullptr;
                        },
                        [](app::GameSession& s, app::PresenterState& state, bool) {
                            const engine::GameObject* card =
                                s.engine().find("Canvas/StoryList/StorySlot4/StoryButton4");
                            state.pressed = state.pressed ? nullptr : card;
                        }};

const Screen kStagedChapter{[](app::GameSession& s) {
                                auto& e = s.engine();
                                e.store().setInt("ConsentPopupShown", 1);
                                e.store().setInt("askLocationPermission", 1);
                                e.store().setInt("currentStoryNumber", 2);
                                e.store().setInt("currentChapterNumber", 1);
                                e.store().setString("PlayerName", "Lena");
                                e.store().setInt("SelectedCharacter", 2);
                                e.store().setInt("isStory2NameGiven", 1);
                                e.store().setInt("totalCoins", 500);
                                e.store().setInt("totalMoves", 4);
                                frames(s, 3);
                                e.dispatch([&] { e.loadScene("Story2Scene"); });
                                frames(s, 120);
                                return e.activeSceneName() == "Story2Scene";
                            },
                            [](app::GameSession& s, app::PresenterState&, bool lastChanged) {
                                if (lastChanged) return;
                                // The line is written: the player taps for the next one, or picks the first
                                // option of a menu.
                                if (!app::InputRouter(s.engine()).tapAnywhere()) {
                                    std::string error;
                                    app::StagePlayer(s).choose(1, error);
                                }
                            }};

void BM_ChangedFrame(benchmark::State& state, const Screen& screen) {
    const std::string dir = (fs::temp_directory_path() / "starling-bench-screen-frame").string();
    fs::remove_all(dir);
    {
        app::SessionOptions options;
        options.assetsDir = std::string(STARLING_SOURCE_DIR) + "/assets";
        options.dataDir = dir;
        options.clockStart = 1798761600;
        engine::DeviceInfo device;
        device.networkReachable = false;
        app::GameSession session(options, &device);
        if (!session.launch() || !screen.prepare(session)) {
            state.SkipWithError("the game did not reach the screen");
            return;
        }
        engine::Engine& e = session.engine();
        app::OffscreenRenderer renderer;
        std::string error;
        if (!renderer.ready(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::PresenterState presenter;
        auto first = app::DisplayList::build(e, presenter);
        uint64_t last = first.hash();
        state.counters["items"] = static_cast<double>(first.items().size());
        renderer.draw(first);
        bool lastChanged = true;
        double changed = 0;
        for (auto _ : state) {
            screen.between(session, presenter, lastChanged);
            const Clock::time_point start = Clock::now();
            session.frame(1.0f / 60.0f);
            auto list = app::DisplayList::build(e, presenter);
            lastChanged = list.hash() != last;
            if (lastChanged) {
                renderer.draw(list);
                last = list.hash();
                changed += 1;
            }
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
        state.counters["changed"] = changed / static_cast<double>(state.iterations());
        session.shutdown();
    }
    fs::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_ChangedFrame, StoryList, kStoryList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_ChangedFrame, StagedChapter, kStagedChapter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
