#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TestEngine.h"

namespace {

struct PlayResult {
    int exitCode = -1;
    std::string output;
};

// Plays the built game in the terminal with the given keyboard input (the debug log goes to the output too).
PlayResult play(const std::string& input, const std::string& dataDir) {
    std::string inputFile = dataDir + "/input.txt";
    std::ofstream(inputFile) << input;
    std::string cmd = std::string(STARLING_BINARY_DIR) + "/app/starling --text --verbose --assets " +
                      testing_support::TestEngine::assetsDir() + " --data-dir " + dataDir + "/game < " +
                      inputFile + " 2>&1";
    PlayResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool shows(const PlayResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(StoryListPresenter, APlayerReachesTheStoryListAndOpensTheFreeStory) {
    testing_support::TempDir dir;
    // Tap to continue, accept the privacy popup, then the first story (control 6: the top bar has five),
    // three waits for the heart burst, then quit.
    PlayResult r = play("1\n4\n6\n\n\n\nq\n", dir.path());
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
