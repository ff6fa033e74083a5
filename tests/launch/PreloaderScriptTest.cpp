/*
 * Runs the game's launch through a harness and checks the language it settles on, how it counts
 * launches and which services it leaves running. Inputs such as the device language or a stored
 * choice are set on the harness's engine before the launch, and results are read from the shared
 * game constants and the text table afterwards. Launching again on the same harness stays within
 * one run of the game, while a relaunch stands for the next start.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "launch/DateMaster.h"
#include "localization/TextLocalization.h"
#include "services/analytics/OrriAnalyticsStartup.h"
#include "state/GameConstants.h"
#include "tests/launch/LaunchTestSupport.h"

namespace {
using localization::TextLocalization;
using state::GameConstants;
using testing_support::LaunchHarness;

// The first three fields are the situation before the launch, the last three what is expected
// after it. currentLanguage and table may differ: Japanese stays the current language although the
// texts come from the English column.
struct LanguageCase {
    std::string device;
    bool overridden;
    std::string stored;           // currentLanguage before the launch ("" = absent)
    std::string currentLanguage;  // after the launch
    std::string table;            // the selected column
    std::string tapToContinue;    // what the intro screen shows
};

// Holds no state; each case builds its own harness in the test body.
class PreloaderLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PreloaderLanguage, PicksTheDeviceOrTheStoredLanguageAndFallsBackToEnglish) {
    const auto& c = GetParam();
    LaunchHarness h;
    h.engine().device().systemLanguage = c.device;
    // Written only when the case asks for it, so the other cases start with the value absent, as
    // on a new install.
    if (c.overridden) GameConstants::hasOverriddenLanguage.set(true);
    if (!c.stored.empty()) GameConstants::currentLanguage.set(c.stored);
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(GameConstants::currentLanguage(), c.currentLanguage);
    EXPECT_EQ(TextLocalization::CurrentLanguage(), c.table);
    // Checks the text on the screen as well, which shows that the language was selected before the
    // label was filled.
    auto* label = h.find("Canvas/TapToContinue/Label")->getComponent<engine::Text>();
    EXPECT_EQ(label->text, c.tapToContinue);
}

// Without an override the device wins, so a stored German gives way to Russian. With an override
// the stored name is used even when it is empty: the Italian device is then ignored and the table
// falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Languages, PreloaderLanguage,
    ::testing::Values(
        LanguageCase{"Japanese", false, "", "Japanese", "English", "Tap to continue"},
        LanguageCase{"English", false, "", "English", "English", "Tap to continue"},
        LanguageCase{"French", false, "", "French", "French", "Touchez pour continuer"},
        LanguageCase{"Russian", false, "German", "Russian", "Russian", "Нажмите, чтобы продолжить"},
        LanguageCase{"", false, "", "", "English", "Tap to continue"},
        // The player's choice wins over the device.
        LanguageCase{"Spanish", true, "Portuguese", "Portuguese", "Portuguese", "Toque para continuar"},
        LanguageCase{"Italian", true, "Japanese", "Japanese", "English", "Tap to continue"},
        LanguageCase{"Italian", true, "", "", "English", "Tap to continue"},
        // Names are matched exactly.
        LanguageCase{"french", false, "", "french", "English", "Tap to continue"}));

TEST(PreloaderScript, CountsEachLaunchOnceAndMovesToTheIntroScreen) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(GameConstants::sessionCount(), 1);
    EXPECT_TRUE(GameConstants::newSession());
    EXPECT_TRUE(GameConstants::newSessionForUpdate());
    EXPECT_EQ(GameConstants::currentGameState, state::GameStates::INTRO);
    EXPECT_GT(TextLocalization::Keys().size(), 0u);

    // Entering the first scene again in the same run moves on without counting.
    GameConstants::newSession.set(false);
    // The flag and the state are both moved away from what a launch leaves behind. INTRO
    // afterwards must therefore come from the second entry, and a flag that is still false shows
    // that this entry was not counted.
    GameConstants::currentGameState = state::GameStates::CHAPTER_SELECT;
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(GameConstants::sessionCount(), 1);
    EXPECT_FALSE(GameConstants::newSession());
    EXPECT_EQ(GameConstants::currentGameState, state::GameStates::INTRO);

    // The next start of the game is the next launch.
    GameConstants::newSessionForUpdate.set(false);
    // Both session flags are false at this point, so finding them true afterwards proves that the
    // new launch set them.
    ASSERT_TRUE(h.relaunch());
    EXPECT_EQ(GameConstants::sessionCount(), 2);
    EXPECT_TRUE(GameConstants::newSession());
    EXPECT_TRUE(GameConstants::newSessionForUpdate());
}

TEST(PreloaderScript, LeavesTheLongLivedServicesRunningInThePersistentScene) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    // Looked up in the persistent scene because the launch has already moved on to the intro
    // screen by now.
    EXPECT_NE(h.engine().persistentScene().find("OrriAnalyticsStartup"), nullptr);
    EXPECT_NE(h.engine().persistentScene().find("DateMaster"), nullptr);
    // ASSERT, since the next line calls through the pointer.
    ASSERT_NE(launch::DateMaster::instance(), nullptr);
    EXPECT_TRUE(launch::DateMaster::instance()->started());
    EXPECT_TRUE(services::OrriAnalyticsStartup::IsInited);
    // The launch events reached the analytics SDK.
    EXPECT_FALSE(h.analytics().records().empty());
}

}  // namespace
