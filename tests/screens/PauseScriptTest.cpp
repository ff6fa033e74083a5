/*
 * Taps the pause panel's buttons, or calls PauseScript directly, and checks the outcome in the
 * panels shown, the static flags of OrriBackButtonHelper and the recorded events. openPaused
 * brings a test to a common start: scene open, pause panel up, isPauseOn set. The settings test
 * also runs the back key through OrriBackButtonHelper, so it covers the broadcast between the two
 * classes.
 */
#include "screens/PauseScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/OrriBackButtonHelper.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::OrriBackButtonHelper;
using screens::PauseScript;
using state::GameConstants;
using state::GameStates;
using testing_support::NavigationHarness;

const std::string pausePanel = "Canvas/PauseObject";
const std::string settingsPanel = "Canvas/PauseObject/SettingsPanel";

class PauseScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(nav.boot());
        // Story 3 and chapter 4 come back in the expected events below as story_name=s:TG and
        // level=i:4.
        GameConstants::currentStoryNumber.set(3);
        GameConstants::currentChapterNumber.set(4);
    }
    void TearDown() override {
        // The home test sets these static hooks to lambdas that count in its local variables, so
        // they must not outlive it.
        PauseScript::leaveGameScene = nullptr;
        PauseScript::cameraControllerOff = nullptr;
    }
    // A story scene with its pause panel up, as the story session shows it.
    void openPaused(const std::string& scene = NavigationHarness::storyScene) {
        ASSERT_TRUE(nav.open(scene));
        GameConstants::currentGameState = GameStates::STORY_MODE;
        // The visible panel and isPauseOn are two separate records of the same pause. Both are set
        // here, because the back key goes by the flag while the checks look at the panel.
        nav.call([&] { nav.find(pausePanel)->setActive(true); });
        OrriBackButtonHelper::isPauseOn = true;
        nav.frames(1);
    }

    NavigationHarness nav;
};

TEST_F(PauseScriptTest, SettingsOpenOverThePausePanelAndTheBackKeyClosesOnlyThem) {
    openPaused();
    ASSERT_TRUE(nav.tap(pausePanel + "/ButtonGroup/SettingsButton"));
    EXPECT_TRUE(nav.active(settingsPanel));
    // Confetti and ICloudMsg lie outside the pause panel and are hidden while the settings are up;
    // closing the settings must bring Confetti back.
    EXPECT_FALSE(nav.active("Canvas/Confetti"));
    EXPECT_FALSE(nav.active("Canvas/ICloudMsg"));
    EXPECT_TRUE(OrriBackButtonHelper::isSettingsOn);
    EXPECT_TRUE(nav.hasRecord("event screen_button_tap(settings=s:pause_screen)"));

    nav.back();
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"BackButtonReverse Settings"});
    EXPECT_FALSE(nav.active(settingsPanel));
    EXPECT_TRUE(nav.active("Canvas/Confetti"));
    EXPECT_FALSE(OrriBackButtonHelper::isSettingsOn);
    EXPECT_TRUE(nav.active(pausePanel)) << "the pause panel stays";
    EXPECT_TRUE(OrriBackButtonHelper::isPauseOn);
}

TEST_F(PauseScriptTest, SettingsOnTheEndScreenReportTheEndScreen) {
    // Gives EndScene the content of a pause scene so that it has a button to tap. openPaused sets
    // STORY_MODE here too, so the reported end_screen can only come from the scene and not from
    // the game state.
    nav.addScene("EndScene", NavigationHarness::pauseScene());
    openPaused("EndScene");
    ASSERT_TRUE(nav.tap(pausePanel + "/ButtonGroup/SettingsButton"));
    EXPECT_TRUE(nav.hasRecord("event screen_button_tap(settings=s:end_screen)"));
}

TEST_F(PauseScriptTest, CloseButtonClosesTheSettings) {
    openPaused();
    ASSERT_TRUE(nav.tap(pausePanel + "/ButtonGroup/SettingsButton"));
    ASSERT_TRUE(nav.tap(settingsPanel + "/CloseButton"));
    EXPECT_FALSE(nav.active(settingsPanel));
    EXPECT_TRUE(nav.active("Canvas/Confetti"));
    EXPECT_FALSE(OrriBackButtonHelper::isSettingsOn);
}

// Loading the scene anew resets the panel but not the static isPauseOn. Replay has to clear the
// flag itself, or the first back key in the fresh chapter would announce Resume instead of Pause.
TEST_F(PauseScriptTest, ReplayStartsTheChapterAgainFromThePause) {
    openPaused();
    ASSERT_TRUE(nav.tap(pausePanel + "/ButtonGroup/ReplayButton"));
    nav.frames(1);
    EXPECT_EQ(nav.engine().activeSceneName(), NavigationHarness::storyScene);
    EXPECT_FALSE(nav.active(pausePanel)) << "a fresh copy of the story scene";
    EXPECT_FALSE(OrriBackButtonHelper::isPauseOn);
    EXPECT_EQ(GameConstants::level_source, "replay_pause");
    EXPECT_TRUE(nav.hasRecord("event screen_button_tap(replay=s:pause_screen)"));
}

TEST_F(PauseScriptTest, ReplayOfAHiddenObjectRoundLoadsTheRoundAgain) {
    openPaused();
    // Called directly, since the story scene is used here only as a carrier for the script; the
    // round's own scene is what must be loaded.
    nav.call([&] { nav.find(pausePanel)->getComponent<PauseScript>()->replayHiddenObject(); });
    nav.frames(1);
    EXPECT_EQ(nav.engine().activeSceneName(), "HiddenObjectScene");
    EXPECT_FALSE(OrriBackButtonHelper::isPauseOn);
    EXPECT_EQ(GameConstants::level_source, "replay_pause");
}

TEST_F(PauseScriptTest, HomeAbandonsTheChapterForTheStoryList) {
    // Count the hook calls, so that a hook run twice fails just like one that is never run.
    int adChecks = 0, cameraOffs = 0;
    PauseScript::leaveGameScene = [&] { ++adChecks; };
    PauseScript::cameraControllerOff = [&] { ++cameraOffs; };
    openPaused();
    ASSERT_TRUE(nav.tap(pausePanel + "/ButtonGroup/HomeButton"));
    nav.frames(1);
    EXPECT_EQ(nav.engine().activeSceneName(), "ChapterSelectionScreen");
    EXPECT_FALSE(OrriBackButtonHelper::isPauseOn);
    EXPECT_EQ(adChecks, 1);
    EXPECT_EQ(cameraOffs, 1);
    EXPECT_TRUE(nav.hasRecord("event abandon_level(story_name=s:TG, level=i:4, source=s:pause_home)"));
    EXPECT_TRUE(nav.hasRecord("event screen_button_tap(home=s:pause_screen)"));
}

TEST_F(PauseScriptTest, StoreOpensOnTopOfTheStoryOnTheAskedPanel) {
    for (const char* type : {"coins", "moves"}) {
        SCOPED_TRACE(type);
        openPaused();
        const std::string t = type;
        // Starts the flag at the opposite of the expected value, so a loadStore that leaves it
        // alone fails: "coins" must turn false into true, "moves" true into false.
        state::StoreConstants::showCoinScreen = t != "coins";
        nav.call([&] { nav.find(pausePanel)->getComponent<PauseScript>()->loadStore(t); });
        nav.frames(1);
        EXPECT_TRUE(nav.engine().isSceneLoaded("Store"));
        EXPECT_EQ(nav.engine().activeSceneName(), NavigationHarness::storyScene);
        EXPECT_EQ(state::StoreConstants::showCoinScreen, t == "coins");
        EXPECT_TRUE(nav.hasRecord("event out_of_coins_moves_popup_action(type=s:" + t +
                                  ", story_name=s:TG, level=i:4, action=s:buy)"));
    }
}

TEST_F(PauseScriptTest, StoreOpensOnceEvenWhenAskedTwice) {
    openPaused();
    auto* pause = nav.find(pausePanel)->getComponent<PauseScript>();
    // The test runs no frame between the two requests, so the second one comes before the store's
    // scene can be counted on to be there.
    nav.call([&] { pause->loadStore("coins"); });
    nav.call([&] { pause->loadStore("coins"); });
    nav.frames(1);
    int stores = 0;
    for (engine::Scene* s : nav.engine().scenes()) stores += s->name() == "Store";
    EXPECT_EQ(stores, 1);
}

TEST_F(PauseScriptTest, HidePanelHidesTheDimmingPanel) {
    openPaused();
    nav.call([&] { nav.find(pausePanel)->getComponent<PauseScript>()->hidePanel("Store"); });
    EXPECT_FALSE(nav.active(pausePanel + "/Dim"));
    EXPECT_TRUE(nav.active(pausePanel));
}

TEST_F(PauseScriptTest, MissingPanelsAreReportedNotFatal) {
    nav.addScene("BarePause", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "PauseObject", "components": [{"type": "PauseScript"}]}]}]})");
    ASSERT_TRUE(nav.open("BarePause"));
    auto* pause = nav.find(pausePanel)->getComponent<PauseScript>();
    // Drops the messages from opening the scene, so the reports checked below come from the three
    // calls.
    engine::Log::clear();
    nav.call([&] {
        pause->openSettings();
        pause->closeSettings("x");
        pause->hidePanel("x");
    });
    EXPECT_TRUE(engine::Log::contains("pause panel: the panel has no settings panel"));
    EXPECT_TRUE(engine::Log::contains("pause panel: the panel has no dimming panel"));
    // The flag must end up false, or the next back key would announce the closing of settings that
    // are not there.
    EXPECT_FALSE(OrriBackButtonHelper::isSettingsOn);
}

}  // namespace
