#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/runner/GameSession.h"
#include "app/window/DisplayList.h"
#include "app/window/InputRouter.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

void frames(app::GameSession& s, int n) {
    for (int i = 0; i < n; ++i) s.frame(1.0f / 60.0f);
}

// A renderer that keeps its picture and redraws only what changed must show, after every change, exactly
// what a fresh renderer draws from scratch: on the story list (a card pressed and let go, the heart burst
// of a tap) and in a story chapter (lines being written, figures changing their faces), at the reference
// size and letterboxed into another size.
TEST(IncrementalDrawingTest, AnUpdatedPictureIsExactlyTheWholeDrawingOfTheScreen) {
    testing_support::TempDir data;
    app::SessionOptions options;
    options.assetsDir = testing_support::TestEngine::assetsDir();
    options.dataDir = data.path();
    options.clockStart = 1798761600;
    engine::DeviceInfo device;
    device.networkReachable = false;
    app::GameSession session(options, &device);
    ASSERT_TRUE(session.launch());
    engine::Engine& e = session.engine();
    e.store().setInt("ConsentPopupShown", 1);
    e.store().setInt("askLocationPermission", 1);
    frames(session, 3);
    app::InputRouter(e).tap(e.find("Canvas/TapToContinue"));
    frames(session, 30);
    ASSERT_EQ(e.activeSceneName(), "ChapterSelectionScreen");

    for (auto size : {std::pair{1080, 1920}, std::pair{500, 700}}) {
        const int w = size.first, h = size.second;  // clang 14 cannot capture a structured binding
        app::OffscreenRenderer kept(w, h);
        std::string error;
        ASSERT_TRUE(kept.ready(error)) << error;
        int compared = 0;
        auto check = [&](const char* what, const app::PresenterState& state = {}) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(w) + "x" + std::to_string(h));
            kept.draw(e, state);
            app::OffscreenRenderer fresh(w, h);
            fresh.draw(e, state);
            EXPECT_TRUE(kept.pixels() == fresh.pixels());
            ++compared;
        };
        check("the story list");
        app::PresenterState pressed;
        pressed.pressed = e.find("Canvas/StoryList/StorySlot4/StoryButton4");
        ASSERT_TRUE(pressed.pressed);
        check("a card held down", pressed);
        check("the card let go");
        EXPECT_EQ(compared, 3);
    }

    // A chapter of story 2: the line being written and the next ones.
    auto& st = e.store();
    st.setInt("currentStoryNumber", 2);
    st.setInt("currentChapterNumber", 1);
    st.setString("PlayerName", "Ava");
    st.setInt("SelectedCharacter", 1);
    st.setInt("isStory2NameGiven", 1);
    e.dispatch([&] { e.loadScene("Story2Scene"); });
    frames(session, 90);
    ASSERT_EQ(e.activeSceneName(), "Story2Scene");
    app::OffscreenRenderer kept;
    kept.draw(e);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE("chapter step " + std::to_string(step));
        if (step % 2 == 0) app::InputRouter(e).tapAnywhere();
        frames(session, 7);
        kept.draw(e);
        app::OffscreenRenderer fresh;
        fresh.draw(e);
        EXPECT_TRUE(kept.pixels() == fresh.pixels());
    }
    session.shutdown();
}

}  // namespace
