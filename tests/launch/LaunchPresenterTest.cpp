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

// Plays the built game in the terminal with the given keyboard input.
PlayResult play(const std::string& input, const std::string& dataDir) {
    std::string inputFile = dataDir + "/input.txt";
    std::ofstream(inputFile) << input;
    std::string cmd = std::string(STARLING_BINARY_DIR) + "/app/starling --text --assets " +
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
