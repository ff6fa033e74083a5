#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TerminalPlay.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::PlayResult;
using testing_support::shows;

PlayResult play(const std::string& input, const std::string& dataDir) {
    return testing_support::playInTerminal(input, dataDir);
}

TEST(LaunchPresenter, APlayerSeesTheIntroAndQuitsThroughTheExitPanelWithExitCodeZero) {
    testing_support::TempDir dir;
    // Back key, then the first control of the exit panel ("Yes"): the panel covers the screen behind it,
    // so its own buttons are the only ones offered. No "q": the game itself must end.
    PlayResult r = play("b\n1\n", dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(shows(r, "==== IntroScene ====")) << r.output;
    EXPECT_TRUE(shows(r, "Tap to continue")) << r.output;
    EXPECT_TRUE(shows(r, "Quit game?")) << r.output;
    EXPECT_TRUE(shows(r, "[1] Yes")) << r.output;
    EXPECT_FALSE(shows(r, "[3] ")) << "the intro's own button is covered by the panel\n" << r.output;
}

TEST(LaunchPresenter, APlayerAcceptsThePrivacyPopupAndTheGameKeepsRunning) {
    testing_support::TempDir dir;
    // Tap to continue, then Accept (the third control once the popup covers the screen), then quit.
    PlayResult r = play("1\n3\nq\n", dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(shows(r, "Your privacy")) << r.output;
    EXPECT_TRUE(shows(r, "[3] Accept")) << r.output;
    EXPECT_TRUE(shows(r, "==== ChapterSelectionScreen ====")) << r.output;
}

}  // namespace
