/*
 * Searches each screen breadth first for controls that do nothing. A tap path is a list of object
 * paths, and the game is never rewound: each path is replayed from launch in a new session with
 * its own data folder, so one tap cannot influence the next. Each screen is a test parameter whose
 * preparation function drives a launched session to the starting point. An Outcome taken from the
 * untouched game is the yardstick for the games that were tapped, and it only means something when
 * both ran the same number of frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/runner/GameSession.h"
#include "app/runner/UiSnapshot.h"
#include "app/window/DisplayList.h"
#include "app/window/InputRouter.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "tests/support/TestEngine.h"

// An on-demand check of the done-when line "every control of every shipped screen does something visible"
// (minutes long, so not part of the suite): for each shipped screen, brought up as a new player meets it,
// every control the text presenter offers is tapped in a fresh game, and the picture, the loaded scenes,
// the native alerts and the opened links after 200 frames are compared with those of the same game left
// alone; controls that appear after a tap (popups, panels of the same screen) are tried the same way, up
// to five taps deep. A second check presses the back key on each screen. Run it with
//   build/tests/starling_tests --gtest_also_run_disabled_tests --gtest_filter='*EveryControl*'
// (each line of its log names a control and what its tap changed).
namespace {

struct Screen {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its list.
    const char* name;
    // Runs right after launch() and has to leave the session on the screen under test, since
    // controls are listed from wherever it stops.
    std::function<void(app::GameSession&)> prepare;
    // Handed to the session as the device's networkReachable. Entries that leave it out are played
    // offline.
    bool online = false;
};

// Advances game time without waiting in real time: 200 frames are 200/60, about 3.3 seconds of
// play.
void frames(app::GameSession& s, int n) {
    for (int i = 0; i < n; ++i) s.frame(1.0f / 60.0f);
}
void tap(app::GameSession& s, const std::string& path) {
    engine::GameObject* o = s.engine().find(path);
    if (!o) std::cerr << "PREP: no " << path << "\n";
    app::InputRouter(s.engine()).tap(o);
}
// Both keys are stored before the first frame, so this route needs no taps on the consent and
// permission popups. The AchievementsOnline entry leaves them unset and has to tap both accept
// buttons on its way to the list.
void toList(app::GameSession& s) {
    s.engine().store().setInt("ConsentPopupShown", 1);
    s.engine().store().setInt("askLocationPermission", 1);
    frames(s, 3);
    tap(s, "Canvas/TapToContinue");
    frames(s, 5);
}
void toChapters(app::GameSession& s) {
    toList(s);
    tap(s, "Canvas/StoryList/StorySlot1/StoryButton1");
    frames(s, 100);
}
// Gives the store a story in progress: story 2, chapter 1, a named player, 50 coins and 4 moves.
// The preparations call it before their first frame and before loading a scene, so the scene
// starts with these values in place.
void storyKeys(app::GameSession& s) {
    auto& st = s.engine().store();
    st.setInt("currentStoryNumber", 2);
    st.setInt("currentChapterNumber", 1);
    st.setString("PlayerName", "Ava");
    st.setInt("SelectedCharacter", 1);
    st.setInt("isStory2NameGiven", 1);
    st.setInt("totalCoins", 50);
    st.setInt("totalMoves", 4);
}

// What a player could notice, reduced to four comparable values. Alerts and links are only
// counted, so replacing one open alert by another shows up here only if the picture or the scenes
// change too.
struct Outcome {
    uint64_t hash = 0;
    std::string scenes;
    size_t alerts = 0, urls = 0;
    bool operator==(const Outcome& o) const {
        return hash == o.hash && scenes == o.scenes && alerts == o.alerts && urls == o.urls;
    }
};

Outcome outcome(app::GameSession& s) {
    Outcome o;
    o.hash = app::DisplayList::build(s.engine()).hash();
    // A comma follows each name, so two scenes A and B give "A,B," and a change of order counts as
    // a difference as well.
    for (auto* sc : s.engine().scenes()) o.scenes += sc->name() + ",";
    o.alerts = engine::NativeAlerts::open().size();
    o.urls = engine::UrlOpener::history().size();
    return o;
}

class EveryControl : public ::testing::TestWithParam<Screen> {};

// Works through a queue of tap paths. For each path it takes a baseline from an untapped game,
// then tries each new control in a game of its own, and queues the longer path when the tap
// changed something within the same scenes.
TEST_P(EveryControl, DISABLED_DoesSomethingVisible) {
    const Screen screen = GetParam();
    testing_support::TempDir dir;
    int run = 0;
    // Returns false when the path names no object, which tells the caller that a replay went off
    // course.
    auto act = [](app::GameSession& s, const std::string& path) {
        engine::GameObject* o = s.engine().find(path, true);
        if (!o) return false;
        app::InputRouter router(s.engine());
        if (!engine::NativeAlerts::open().empty()) {
            router.dismissTopAlert();
            return true;
        }
        auto r = router.tap(o);
        // A tap on a text field or a dropdown only asks for input, so the answer is supplied here:
        // the text "Ava", or the choice with index 1. Without it such controls would be judged
        // half used.
        if (r == app::InputRouter::TapResult::NeedsText)
            router.submitText(*o->getComponent<engine::InputField>(), "Ava");
        if (r == app::InputRouter::TapResult::NeedsChoice)
            router.choose(*o->getComponent<engine::Dropdown>(), 1);
        return true;
    };
    auto session = [&](const std::vector<std::string>& prefix, bool& ok) {
        app::SessionOptions options;
        options.assetsDir = testing_support::TestEngine::assetsDir();
        // run grows with each session, so each one starts in an unused folder and sees no saved
        // keys from the one before.
        options.dataDir = dir.path() + "/" + std::to_string(run++);
        options.clockStart = 1798761600;
        engine::DeviceInfo device;
        device.networkReachable = screen.online;
        auto s = std::make_unique<app::GameSession>(options, &device);
        EXPECT_TRUE(s->launch());
        screen.prepare(*s);
        ok = true;
        for (const auto& p : prefix) {
            // A step that finds no object marks the whole replay as failed, and the callers then
            // drop that session instead of judging it.
            if (!act(*s, p)) ok = false;
            frames(*s, 200);
        }
        return s;
    };
    std::set<std::string> tested;
    // The single empty path stands for the screen itself, before a tap.
    std::vector<std::vector<std::string>> queue{{}};
    const size_t maxDepth = 5;
    while (!queue.empty()) {
        auto prefix = queue.front();
        queue.erase(queue.begin());
        bool ok;
        std::vector<app::UiSnapshot::Control> controls;
        Outcome base;
        {
            // The block ends the baseline session before the tapped ones start. The order matters
            // because alerts and opened links are read through static calls, not from a session.
            auto s = session(prefix, ok);
            if (!ok) continue;
            controls = app::UiSnapshot::take(s->engine()).controls;
            if (!engine::NativeAlerts::open().empty()) controls = {{"<alert>", "OK", false, false}};
            // Matches the 200 frames that follow the tap in the other games. With one tap in the
            // path, both sides are compared 400 frames after the preparation, so animations have
            // advanced equally.
            frames(*s, 200);
            base = outcome(*s);
            s->shutdown();
        }
        std::string where;
        // Keeps the last part of each path for the log: "Canvas/TopBar/StoreButton" becomes " >
        // StoreButton".
        for (auto& p : prefix) where += " > " + p.substr(p.rfind('/') + 1);
        for (const auto& c : controls) {
            // The set covers the whole screen, not one path, so a control that is still listed
            // behind a popup is not tried again there. As the queue is first in, first out, it is
            // tried at the shallowest depth where it appears.
            if (c.path != "<alert>" && tested.count(c.path)) continue;
            if (c.path != "<alert>") tested.insert(c.path);
            auto s = session(prefix, ok);
            if (!ok) continue;
            act(*s, c.path);
            frames(*s, 200);
            Outcome after = outcome(*s);
            const bool nothing = after == base;
            std::cerr << screen.name << where << " | " << c.label << " (" << c.path
                      << "): " << (nothing ? "NOTHING VISIBLE" : "ok") << " [" << after.scenes << " a"
                      << after.alerts << " u" << after.urls << "]\n";
            EXPECT_FALSE(nothing) << screen.name << where << ": " << c.path;
            // With a limit of 5, a path of three taps may still grow to four, whose controls are
            // the fifth tap; a path of four grows no further. A tap that changed the loaded scenes
            // ends its path.
            if (!nothing && prefix.size() + 1 < maxDepth && after.scenes == base.scenes) {
                auto next = prefix;
                next.push_back(c.path);
                queue.push_back(next);
            }
            s->shutdown();
        }
    }
}

// Plays the same screen twice, each time from a fresh folder: run 0 is left alone, run 1 gets one
// frame with the back key down before the same 200 frames. The two outcomes must differ.
TEST_P(EveryControl, DISABLED_TheBackKeyLeadsSomewhere) {
    const Screen screen = GetParam();
    testing_support::TempDir dir;
    Outcome base, after;
    for (int run = 0; run < 2; ++run) {
        app::SessionOptions options;
        options.assetsDir = testing_support::TestEngine::assetsDir();
        options.dataDir = dir.path() + "/" + std::to_string(run);
        options.clockStart = 1798761600;
        engine::DeviceInfo device;
        device.networkReachable = screen.online;
        app::GameSession s(options, &device);
        ASSERT_TRUE(s.launch());
        screen.prepare(s);
        if (run == 1) s.frame(1.0f / 60.0f, true);
        frames(s, 200);
        (run == 0 ? base : after) = outcome(s);
        std::cerr << screen.name << (run == 0 ? " without" : " after")
                  << " the back key: " << outcome(s).scenes << " alerts " << outcome(s).alerts << "\n";
        s.shutdown();
    }
    EXPECT_FALSE(after == base) << screen.name << ": the back key does nothing visible";
}

const Screen kScreens[] = {
    {"Intro", [](app::GameSession& s) { frames(s, 30); }},
    {"StoryList", toList},
    {"ChapterList", toChapters},
    {"Story2",
     [](app::GameSession& s) {
         storyKeys(s);
         frames(s, 3);
         // Loads the scene directly, from inside the engine's dispatch, instead of tapping through
         // the menus.
         s.engine().dispatch([&] { s.engine().loadScene("Story2Scene"); });
         frames(s, 120);
     }},
    {"EndScene",
     [](app::GameSession& s) {
         storyKeys(s);
         frames(s, 3);
         s.engine().dispatch([&] { s.engine().loadScene("EndScene"); });
         frames(s, 240);
     }},
    {"HiddenObject",
     [](app::GameSession& s) {
         storyKeys(s);
         frames(s, 3);
         s.engine().dispatch([&] { s.engine().loadScene("HiddenObjectScene"); });
         frames(s, 60);
     }},
    {"Store",
     [](app::GameSession& s) {
         toList(s);
         tap(s, "Canvas/TopBar/StoreButton");
         frames(s, 30);
     }},
    {"Achievements",
     [](app::GameSession& s) {
         toList(s);
         tap(s, "Canvas/TopBar/AchievementsButton");
         frames(s, 30);
     }},
};

// The same kind of recipes with the network reachable. They carry names of their own so that a log
// line tells the two modes apart.
const Screen kOnline[] = {
    {"StoryListOnline", toList, true},
    {"ChapterListOnline", toChapters, true},
    {"EndSceneOnline",
     [](app::GameSession& s) {
         storyKeys(s);
         frames(s, 3);
         s.engine().dispatch([&] { s.engine().loadScene("EndScene"); });
         frames(s, 240);
     },
     true},
    {"AchievementsOnline",
     [](app::GameSession& s) {
         frames(s, 3);
         tap(s, "Canvas/TapToContinue");
         tap(s, "Canvas/OrriPrivacyPopup/Window/AcceptButton");
         frames(s, 5);
         tap(s, "Canvas/PermissionPopup/Window/AcceptButton");
         frames(s, 5);
         tap(s, "Canvas/TopBar/AchievementsButton");
         frames(s, 30);
     },
     true},
    {"HiddenObjectOnline",
     [](app::GameSession& s) {
         storyKeys(s);
         frames(s, 3);
         s.engine().dispatch([&] { s.engine().loadScene("HiddenObjectScene"); });
         frames(s, 60);
     },
     true},
};
// A name in the report reads Online/EveryControl.DISABLED_DoesSomethingVisible/StoryListOnline.
// Both tests run for each entry of both lists: 5 online and 8 offline screens make 26 cases.
INSTANTIATE_TEST_SUITE_P(Online, EveryControl, ::testing::ValuesIn(kOnline),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Shipped, EveryControl, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

}  // namespace
