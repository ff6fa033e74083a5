/*
 * Runs the built game as a child process on short scenario texts and judges it by its exit code
 * and its printed output. Each scenario goes through runScenario, which writes the text to a
 * temporary file, starts the binary through the shell and collects what it prints. Because each
 * call starts its own process, the tests share no game state. One test stands apart and calls the
 * link filter of SystemBrowser directly in the test process.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TestEngine.h"

namespace {

// An exitCode of -1 means that the pipe could not be opened or that the command did not end by a
// normal exit, for instance through a signal.
struct RunResult {
    int exitCode;
    std::string output;
};

// Runs the built game binary on a scenario text and returns its exit code and output.
RunResult runScenario(const std::string& text, const std::string& extraArgs = "") {
    testing_support::TempDir dir;
    std::string script = dir.path() + "/scenario.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game opens it.
    std::ofstream(script) << text;
    // extraArgs enters the shell line unquoted, so one string can carry several options, and
    // characters special to the shell keep their meaning. The redirection puts error output into
    // the same pipe, where the tests search for messages.
    std::string cmd = std::string(STARLING_BINARY_DIR) + "/app/starling --assets " +
                      testing_support::TestEngine::assetsDir() + " --script " + script + " " + extraArgs +
                      " 2>&1";
    RunResult r{-1, ""};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    // pclose waits for the child and returns a wait status, not the exit code: on Linux an exit
    // code of 1 arrives as 256, which WEXITSTATUS turns back into 1.
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ScenarioRunnerTest, PassingScriptExitsZero) {
    auto r = runScenario(
        "# a comment\n\nset a int 5\nexpect key a 5\nset name string Zoë Ann\nexpect key name Zoë Ann\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ScenarioRunnerTest, FailuresStopWithTheLineNumberAndWhatWasFound) {
    struct Case {
        std::string script;
        std::string mustSay;
    };
    std::vector<Case> cases = {
        {"set a int 5\n\nexpect key a 6\nexpect key a 5\n", "scenario.txt:3:"},
        {"set a int 5\nexpect key a 6\n", "found 5"},
        {"frames 1\nfly away\n", "scenario.txt:2:"},
        {"frames 1\nfly away\n", "unknown command"},
        {"frames many\n", "scenario.txt:1:"},
        {"expect nokey a\nset a int 1\nexpect nokey a\n", "scenario.txt:3:"},
        {"call Nobody.nothing\n", "unknown operation"},
        {"tap \"unterminated\n", "malformed"},
        {"expect event never_sent\n", "never_sent"},
        // The limit printed is the one the line gave.
        {"set a int 5\nawait key a 6 0.2\n", "within 0.2 s, found 5"},
        {"await log \"a line nobody writes\" 0.2\n", "within 0.2 s"},
        {"await key a\n", "await key needs 2 argument(s)"},
        {"await log x never\n", "positive number of seconds"},
        {"await\n", "await takes one of: await key, await log"},
        {"clock +3x\n", "clock +N followed by d, h, m or s"},
        {"sleep soon\n", "sleep needs seconds"},
        {"expect\n", "expect takes one of"},
    };
    for (auto& c : cases) {
        auto r = runScenario(c.script);
        EXPECT_NE(r.exitCode, 0) << c.script;
        EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << c.script << "\n" << r.output;
    }
}

TEST(ScenarioRunnerTest, AwaitRunsTheGameUntilTheLineOrKeyAppears) {
    auto r = runScenario(
        "await log \"intro: first launch of a new install\" 20\n"
        "set a int 5\nawait key a 5 1\n"
        "clock +90m\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ScenarioRunnerTest, SleepLetsRealTimePassWhileFramesRun) {
    // A steady clock is not moved by changes to the system time. The measured span includes
    // starting and ending the process, so just a lower limit can be checked.
    auto before = std::chrono::steady_clock::now();
    auto r = runScenario("sleep 0.6\nexpect scene IntroScene\n");
    auto elapsed = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_GE(elapsed, std::chrono::milliseconds(600));
}

TEST(ScenarioRunnerTest, RestartKeepsTheDataFolderAndDeviceSettings) {
    // The key is written before the restart and read after it, so the check fails if the restart
    // drops stored keys.
    auto r = runScenario("set kept int 3\nnet off\nrestart\nexpect key kept 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace

#include "app/window/SystemBrowser.h"

namespace {

// The scheme alone does not decide: an https link with a line break inside is refused as well.
TEST(SystemBrowserTest, OnlyPlainWebLinksLeaveTheGame) {
    EXPECT_TRUE(app::SystemBrowser::isAllowed("https://play.google.com/store/apps/details?id=x"));
    EXPECT_TRUE(app::SystemBrowser::isAllowed("http://127.0.0.1:8080/privacy"));
    EXPECT_FALSE(app::SystemBrowser::isAllowed("file:///etc/passwd"));
    EXPECT_FALSE(app::SystemBrowser::isAllowed("javascript:alert(1)"));
    EXPECT_FALSE(app::SystemBrowser::isAllowed("https://a.example/\n--flag"));
    EXPECT_FALSE(app::SystemBrowser::isAllowed("whatsapp://send?text=hi"));
}

}  // namespace

namespace {

TEST(ScenarioRunnerTest, SettingsFromTheCommandLineReachEveryGroupOfSettings) {
    // The single privacyPolicyUrl option must show up in both LaunchSettings and
    // NavigationSettings, and the --server value must become the start of dynamicDataLink. The
    // adjacent literals join, so the last expected address stands on the same script line as its
    // expect.
    auto r = runScenario(
        "call NavigationSettings.storePageUrl\nexpect result market://details?id=test\n"
        "call LaunchSettings.privacyPolicyUrl\nexpect result https://example.test/privacy\n"
        "call NavigationSettings.privacyPolicyUrl\nexpect result https://example.test/privacy\n"
        "call GameConstants.dynamicDataLink\nexpect result "
        "http://127.0.0.1:9/games/init?game_id=starling_diaries_android_2_9\n",
        "--set storePageUrl=market://details?id=test --set privacyPolicyUrl=https://example.test/privacy "
        "--server http://127.0.0.1:9 --verbose");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("unknown setting"), std::string::npos) << r.output;
}

}  // namespace
