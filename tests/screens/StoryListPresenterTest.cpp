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
    return testing_support::playInTerminal(input, dataDir, "--verbose");
}

TEST(StoryListPresenter, APlayerReachesTheStoryListAndOpensTheFreeStory) {
    testing_support::TempDir dir;
    // Tap to continue, accept the privacy popup (its third control: the popup covers the screen behind),
    // accept the story list's data-use popup (its third control as well), then the first story
    // (control 6: the top bar has five), three waits for the heart burst, then quit.
    PlayResult r = play("1\n3\n3\n6\n\n\n\nq\n", dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(shows(r, "==== ChapterSelectionScreen ====")) << r.output;
    EXPECT_TRUE(shows(r, "Stories")) << r.output;
    EXPECT_TRUE(shows(r, "[6] DAVER. OVOV. ADEZ.")) << r.output;
    EXPECT_TRUE(shows(r, "] VUDADIR AZEVADO")) << r.output;
    EXPECT_TRUE(shows(r, "] Download")) << r.output;
    EXPECT_TRUE(shows(r, "0/30")) << r.output;
    EXPECT_TRUE(shows(r, "load scene LevelSelectionScreen")) << r.output;
}

}  // namespace
