/*
 * Drives one small scene by three routes: the text presenter fed from a string stream, the
 * scenario runner called in process, and the built binary started from a command line. The fixture
 * writes the scene and prepares the session options, and each test builds its own session, runner
 * or command from them. Results are read from listeners on the controls, from the printed text and
 * from the pixels of the PNG files that the runs leave in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/TextPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

// A first scene with a green button and a name field.
const char* kPreloader = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Go", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [400, 200]},
      {"type": "Image", "color": "#20C040"},
      {"type": "Button"}], "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "Go", "color": "#FFFFFF"}]}]},
    {"name": "Name", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [600, 100]},
      {"type": "InputField"}]},
    {"name": "Age", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [600, 100]},
      {"type": "Image", "color": "#FFFFFF"},
      {"type": "Dropdown", "options": ["Choose...", "< 13", "13 - 16"], "captionText": "Canvas/Age/Value"}],
     "children": [{"name": "Value", "components": [{"type": "Text", "text": "Choose..."}]}]}]}]})";

// GoogleTest builds a new fixture object for each test, so the folders, and with them saved data
// and screenshots, are not shared between tests.
class PresenterInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder has to exist first, because an ofstream does not create directories and would
        // fail without a word.
        std::filesystem::create_directories(assets_.path() + "/scenes");
        std::ofstream(assets_.path() + "/scenes/Preloader.json") << kPreloader;
        options_.assetsDir = assets_.path();
        options_.dataDir = data_.path();
        options_.clockStart = 1798761600;
    }
    std::string path(const std::string& name) const { return data_.path() + "/" + name; }

    // Sessions and runners are locals of the test bodies, so they are destroyed before these
    // folders are.
    testing_support::TempDir assets_, data_;
    app::SessionOptions options_;
};

TEST_F(PresenterInputTest, TheTextPresenterTapsAndTypesThroughTheSharedRouter) {
    app::GameSession session(options_);
    ASSERT_TRUE(session.launch());
    int clicks = 0;
    std::string typed;
    // clicks and typed are declared before the two listening values, so they outlive what
    // addListener and addEndEditListener return.
    auto listening55 =
        session.engine().find("Canvas/Go")->getComponent<engine::Button>()->addListener([&] { ++clicks; });
    auto listening56 = session.engine()
                           .find("Canvas/Name")
                           ->getComponent<engine::InputField>()
                           ->addEndEditListener([&](const std::string& s) { typed = s; });
    // Line by line: 1 taps Go, 2 picks the name field and the next line is its text, 3 opens the
    // drop-down and 2 takes its second option, 7 matches no control, and q ends the run.
    std::istringstream in("1\n2\nЗоя\n3\n2\n7\nq\n");
    std::ostringstream out;
    app::TextPresenter presenter(session, in, out);
    EXPECT_EQ(presenter.run(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(out.str().find("  > Go\n"), std::string::npos) << "what was tapped is repeated";
    EXPECT_EQ(typed, "Зоя");
    // The drop-down offers its options and takes the one chosen.
    EXPECT_NE(out.str().find("[3] [Choose... v]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("    (2) < 13\n"), std::string::npos) << out.str();
    // The printed menu counts from 1 and value() from 0, so choice (2), "< 13", is stored as 1.
    EXPECT_EQ(session.engine().find("Canvas/Age")->getComponent<engine::Dropdown>()->value(), 1);
    EXPECT_NE(out.str().find("[3] [< 13 v]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no control 7"), std::string::npos) << out.str();
}

TEST_F(PresenterInputTest, ScenarioScreenshotsDrawTheScreenIntoPngFiles) {
    std::ostringstream out;
    app::ScenarioRunner runner(options_, out);
    // Nothing has created the folder "end", so the runner must make it before it can write the
    // file.
    runner.setFinalScreenshot(path("end/final.png"));
    // The closing wait gives the button time to return to its normal look, since the final
    // screenshot is taken once the script is over.
    std::string script = "frames 2\nscreenshot " + path("during.png") + "\ntap Canvas/Go\nscreenshot " +
                         path("tapped.png") + "\nwait 0.3\n";
    ASSERT_EQ(runner.runText(script, "shots"), 0) << out.str();
    // Right after the tap the button shows that it took it; a moment later it looks as before.
    auto tapped = testing_support::readPng(path("tapped.png"));
    ASSERT_TRUE(tapped);
    // The 400 by 200 button sits in the middle of a 1080 by 1920 screen, so its left edge is 540 -
    // 200 = 340 and its top 960 - 100 = 860. The sampled strip, x 345..735 and y 865..905, starts
    // 5 pixels inside those edges and ends well above the middle, where the label would disturb
    // the count.
    EXPECT_LT(tapped->share(345, 865, 390, 40, testing_support::rgb(0x20, 0xC0, 0x40)), 0.03f);
    for (const char* file : {"during.png", "end/final.png"}) {
        auto p = testing_support::readPng(path(file));
        ASSERT_TRUE(p) << file;
        EXPECT_EQ(p->width, 1080);
        EXPECT_EQ(p->height, 1920);
        // The button spans x 340..740, y 860..1060.
        EXPECT_GT(p->share(345, 865, 390, 40, testing_support::rgb(0x20, 0xC0, 0x40)), 0.97f) << file;
    }
    EXPECT_NE(std::string(app::ScenarioRunner::help()).find("screenshot FILE"), std::string::npos);
}

TEST_F(PresenterInputTest, ScreenshotsThatCannotBeWrittenFailTheRun) {
    // A regular file where a folder is needed makes the write fail for any user, whereas a
    // read-only folder would not stop a test run as root.
    std::ofstream(path("blocker")) << "a file, not a folder";
    {
        std::ostringstream out;
        app::ScenarioRunner runner(options_, out);
        EXPECT_EQ(runner.runText("frames 1\nscreenshot " + path("blocker/x.png") + "\nframes 1\n", "bad"), 1);
        EXPECT_NE(out.str().find("bad:2:"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("x.png"), std::string::npos) << out.str();
    }
    {
        std::ostringstream out;
        app::ScenarioRunner runner(options_, out);
        EXPECT_EQ(runner.runText("screenshot\n", "missing"), 1) << "a file name is needed";
    }
    {
        std::ostringstream out;
        app::ScenarioRunner runner(options_, out);
        runner.setFinalScreenshot(path("blocker/final.png"));
        // The script itself passes here and just the final screenshot fails. The result must still
        // be 1, and the success line must not appear, so the runner may not announce success
        // before that file is written.
        EXPECT_EQ(runner.runText("frames 1\n", "final"), 1);
        EXPECT_EQ(out.str().find("all 1 lines passed"), std::string::npos) << out.str();
    }
    {
        // A failing script still leaves its final screenshot for the investigation.
        std::ostringstream out;
        app::ScenarioRunner runner(options_, out);
        runner.setFinalScreenshot(path("failed.png"));
        EXPECT_EQ(runner.runText("frames 1\nexpect scene Elsewhere\n", "failing"), 1);
        EXPECT_TRUE(testing_support::readPng(path("failed.png")));
    }
}

TEST_F(PresenterInputTest, TheCommandLineTakesAScreenshotAfterTheScript) {
    std::ofstream(path("s.txt")) << "frames 2\n";
    std::string cmd = std::string(STARLING_BINARY_DIR) + "/app/starling --assets " + assets_.path() +
                      " --script " + path("s.txt") + " --screenshot " + path("cli.png") + " > " +
                      path("out.txt") + " 2>&1";
    // std::system returns a wait status rather than the exit code, but a normal exit with 0 gives
    // 0 in both, so it can be compared directly.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    auto p = testing_support::readPng(path("cli.png"));
    ASSERT_TRUE(p);
    EXPECT_GT(p->share(345, 865, 390, 40, testing_support::rgb(0x20, 0xC0, 0x40)), 0.97f);

    // The same options without --script must be refused; the output is discarded because just the
    // status counts.
    std::string text = std::string(STARLING_BINARY_DIR) + "/app/starling --assets " + assets_.path() +
                       " --screenshot " + path("x.png") + " > /dev/null 2>&1";
    EXPECT_NE(std::system(text.c_str()), 0) << "--screenshot belongs to --script";
}

}  // namespace
