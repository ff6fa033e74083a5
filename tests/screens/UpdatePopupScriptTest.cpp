/*
 * Checks when a popup offering a newer game version appears and what its two buttons do. A
 * "GameUpdated" broadcast carries the newest version, which counts against the installed one, and
 * the newSessionForUpdate flag limits the popup to one showing per launch. A stored counter and
 * the installed version carry over from launch to launch and decide whether it shows again. The
 * tests therefore keep one order: set the versions, raise the flag, open the scene, broadcast.
 */
#include "screens/UpdatePopupScript.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/NativeAlerts.h"
#include "engine/UrlOpener.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using state::DynamicConstants;
using state::GameConstants;
using testing_support::NavigationHarness;

const std::string popup = "Canvas/UpdatePopup";

class UpdatePopupScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nav.addScene("UpdateScreen", R"({"objects": [{"name": "Canvas",
            "components": [{"type": "UpdatePopupScript", "updatePopup": "Canvas/UpdatePopup"}],
            "children": [{"name": "UpdatePopup", "active": false}]}]})");
    }
    // One launch that reaches the story list: the launch marks a new session, the list announces the
    // newest version.
    void launchToStoryList() {
        // Showing the popup clears this flag, so it must be raised again to stand for another
        // launch.
        GameConstants::newSessionForUpdate.set(true);
        ASSERT_TRUE(nav.open("UpdateScreen"));
        announce();
    }
    void announce() {
        nav.call([] {
            engine::Engine::current().messenger().broadcast("GameUpdated",
                                                            DynamicConstants::UpdatedGameVersion());
        });
    }
    // The component sits on Canvas, not on the popup it controls, so it is found whether or not
    // the popup is active.
    screens::UpdatePopupScript* prompt() {
        return nav.find("Canvas")->getComponent<screens::UpdatePopupScript>();
    }

    NavigationHarness nav;
};

TEST_F(UpdatePopupScriptTest, ShowsAtThreeLaunchesThenNoMoreForThatVersion) {
    DynamicConstants::CurrentGameVersion.set(380);
    DynamicConstants::UpdatedGameVersion.set(390);
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        launchToStoryList();
        EXPECT_TRUE(nav.active(popup));
        EXPECT_FALSE(GameConstants::newSessionForUpdate());
    }
    // Three showings leave the counter at 2, under the version installed at the start, and move
    // the installed version to 390. The fourth launch then compares 390 with 390 and stays quiet.
    EXPECT_EQ(state::Prefs::getInt("UpdateCounter380"), 2);
    EXPECT_EQ(DynamicConstants::CurrentGameVersion(), 390);

    launchToStoryList();
    EXPECT_FALSE(nav.active(popup));
    EXPECT_EQ(nav.eventCount("update_popup"), 3);
    EXPECT_TRUE(nav.hasRecord("event update_popup(action=s:shown)"));
}

TEST_F(UpdatePopupScriptTest, ShowsAtMostOncePerLaunch) {
    DynamicConstants::UpdatedGameVersion.set(390);
    launchToStoryList();
    nav.call([&] { prompt()->updateLaterHandler(); });
    ASSERT_FALSE(nav.active(popup));
    // No flag is raised before this second entry, so the broadcast finds it already used and the
    // counter stays at 1.
    ASSERT_TRUE(nav.open("UpdateScreen"));  // the story list entered again in the same launch
    announce();
    EXPECT_FALSE(nav.active(popup));
    EXPECT_EQ(state::Prefs::getInt("UpdateCounter380"), 1);
}

TEST_F(UpdatePopupScriptTest, NoPromptWhenTheInstalledVersionIsNotOlder) {
    for (int installed : {390, 400}) {
        SCOPED_TRACE(installed);
        DynamicConstants::CurrentGameVersion.set(installed);
        DynamicConstants::UpdatedGameVersion.set(390);
        launchToStoryList();
        EXPECT_FALSE(nav.active(popup));
        // A launch that shows nothing must leave the flag raised, since only a real showing may
        // use it up.
        EXPECT_TRUE(GameConstants::newSessionForUpdate()) << "the launch's prompt is still unused";
    }
    EXPECT_EQ(nav.eventCount("update_popup"), 0);
}

TEST_F(UpdatePopupScriptTest, LaterHidesThePrompt) {
    DynamicConstants::UpdatedGameVersion.set(390);
    launchToStoryList();
    nav.call([&] { prompt()->updateLaterHandler(); });
    EXPECT_FALSE(nav.active(popup));
    EXPECT_TRUE(nav.hasRecord("event update_popup(action=s:later)"));
    EXPECT_TRUE(engine::UrlOpener::history().empty());
}

TEST_F(UpdatePopupScriptTest, UpdateNowOpensTheStorePageWithTheReferrerWhenOnline) {
    DynamicConstants::UpdatedGameVersion.set(390);
    launchToStoryList();
    nav.engine().device().networkReachable = false;
    nav.call([&] { prompt()->updateNowHandler(); });
    EXPECT_TRUE(nav.active(popup)) << "offline: only the alert";
    // A fatal check, because back() on an empty history would be undefined.
    ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::history().back().title, "NO INTERNET CONNECTION");
    EXPECT_TRUE(engine::UrlOpener::history().empty());

    nav.engine().device().networkReachable = true;
    nav.call([&] { prompt()->updateNowHandler(); });
    EXPECT_FALSE(nav.active(popup));
    EXPECT_TRUE(nav.hasRecord("event update_popup(action=s:now)"));
    ASSERT_EQ(engine::UrlOpener::history().size(), 1u);
    // %3D is an encoded equals sign, which keeps utm_source=update_popup together as the value of
    // referrer.
    EXPECT_EQ(engine::UrlOpener::history().back(),
              "market://details?id=com.orri.starlingdiaries&referrer=utm_source%3Dupdate_popup");
}

}  // namespace
