#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/bundle/BundleCache.h"
#include "launch/DateMaster.h"
#include "launch/IntroScript.h"
#include "launch/LaunchSettings.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/Prefs.h"
#include "tests/content/InstalledPack.h"
#include "tests/launch/LaunchTestSupport.h"

namespace {
using launch::DateMaster;
using launch::IntroScript;
using platform::AdSdk;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using testing_support::LaunchHarness;

// These paths must match the object names in the intro scene. The close and accept buttons lie
// below the popup, so they count as active only while the popup itself is.
const std::string kPopup = "Canvas/OrriPrivacyPopup";
const std::string kClose = "Canvas/OrriPrivacyPopup/Window/CloseButton";
const std::string kAccept = "Canvas/OrriPrivacyPopup/Window/AcceptButton";
const std::string kTap = "Canvas/TapToContinue";
const std::string kExitPanel = "Canvas/ExitGamePanel";

// A downloaded story in the bundle cache, as the downloader leaves it.
std::string addCachedBundle(const std::string& name) {
    std::string dir = engine::BundleCache::rootDir() + "/" + name + "/v1";
    std::filesystem::create_directories(dir);
    // The content is not a real archive; the tests only ask whether the folder still exists after
    // a launch.
    std::ofstream(dir + "/bundle.zip") << "bundle";
    return dir;
}

TEST(IntroScript, TheFirstLaunchOfANewInstallReportsANewUserOnDayOne) {
    LaunchHarness h;
    int64_t start = h.engine().clock().now();
    ASSERT_TRUE(h.launch());
    // The whole list is compared, order included, so an added, dropped or moved record fails here.
    // A new install shows as new_users, session 1 and install day 1.
    EXPECT_EQ(h.records(), (std::vector<std::string>{
                               "event app_open(version=s:3.8.0)",
                               "event app_open_session(session_count=i:1)",
                               "event introscreen(shown=s:shown)",
                               "event new_users()",
                               "event session_count(count=i:1)",
                               "event gameplay(gplay_count=i:0)",
                               "event install_day(day_count=i:1)",
                               "property session_count(value=s:1)",
                               "event screen(tap_to_continue=s:tap)",
                               "property advertising_id(value=s:00000000-0000-4000-8000-000000000000)",
                           }));
    EXPECT_EQ(Prefs::getInt("SD_3.5"), 1);
    EXPECT_EQ(Prefs::getInt("NEW_USER_VERSION"), 350);
    EXPECT_EQ(Prefs::getInt("AD_IDFetched"), 1);
    EXPECT_EQ(Prefs::getInt("SoundStatus"), 1);
    auto install = DateMaster::decodeDate(Prefs::getString("DateStringInstall"));
    ASSERT_TRUE(install.has_value());
    // The launch runs frames that may move the clock, so the install date is checked against a
    // range instead of one exact second.
    EXPECT_GE(*install, start);
    EXPECT_LE(*install, h.engine().clock().now());
    EXPECT_EQ(LaunchHarness::achievements().signInAttempts, 1);
    EXPECT_EQ(Prefs::getInt("AuthenticationCheck"), 1);
    EXPECT_FALSE(h.active(kPopup));
    EXPECT_FALSE(h.active(kExitPanel));
}

TEST(IntroScript, LaterLaunchesReportAnExistingUserAndKeepWhatWasStored) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    // The first launch stored 1 here. Setting 0 shows that a later launch keeps the player's
    // choice and does not write the default again.
    Prefs::setInt("SoundStatus", 0);
    h.restart();
    h.engine().clock().advance(2 * 86400.0);
    // Signed out is the state in which a sign-in would start, so zero attempts below can only come
    // from the stored AuthenticationCheck.
    LaunchHarness::achievements().signedIn = false;
    ASSERT_TRUE(h.launch());
    // Two days after the install the day count is 2 + 1 = 3, and updated_users takes the place of
    // new_users. The advertising identifier is missing because the first launch already reported
    // it.
    EXPECT_EQ(h.records(), (std::vector<std::string>{
                               "property days_since_lastplay(value=s:0)",  // a two-day gap: no run yet
                               "event app_open(version=s:3.8.0)",
                               "event app_open_session(session_count=i:2)",
                               "event introscreen(shown=s:shown)",
                               "event updated_users()",
                               "event session_count(count=i:2)",
                               "event gameplay(gplay_count=i:0)",
                               "event install_day(day_count=i:3)",
                               "property session_count(value=s:2)",
                               "event screen(tap_to_continue=s:tap)",
                           }));
    // The sign-in is attempted automatically only until it was attempted once.
    EXPECT_EQ(LaunchHarness::achievements().signInAttempts, 0);
    EXPECT_EQ(Prefs::getInt("SoundStatus"), 0);
}

TEST(IntroScript, TheSignInIsStartedOnlyWhenSignedOutAndNeverAttempted) {
    struct Case {
        bool signedIn, attemptedBefore;
        int attempts;
    };
    // The fourth combination, signed in and attempted before, is left out: each of the two
    // conditions already prevents the attempt alone.
    for (auto c : {Case{false, false, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        LaunchHarness h;
        LaunchHarness::achievements().signedIn = c.signedIn;
        if (c.attemptedBefore) Prefs::setInt("AuthenticationCheck", 1);
        ASSERT_TRUE(h.launch());
        EXPECT_EQ(LaunchHarness::achievements().signInAttempts, c.attempts)
            << c.signedIn << " " << c.attemptedBefore;
    }
}

TEST(IntroScript, AnUpgradeFromAnyEarlierVersionClearsTheStoryCacheOnce) {
    // Every marker gets a harness of its own, because the first launch sets SD_3.5 and a second
    // marker on the same data would no longer count as an upgrade.
    for (const auto& marker : IntroScript::earlierVersionMarkers) {
        LaunchHarness h;
        Prefs::setInt(marker, 1);
        std::string old = addCachedBundle("story6");
        // What the earlier version knew of its downloads: "in the cache", "loaded", "downloading".
        Prefs::setInt("story6bundle_status", 3);
        Prefs::setInt("story8bundle_status", 2);
        Prefs::setInt("story11bundle_status", 1);
        Prefs::setInt("allAssets_v6_status", 1);  // background packs are files of their own: they stay
        ASSERT_TRUE(h.launch());
        EXPECT_FALSE(std::filesystem::exists(old)) << marker;
        // The loop covers stories 6 to 11, including those without a stored status. The statuses
        // have to go together with the files, or the game would believe in downloads that are no
        // longer there.
        for (int story = 6; story <= 11; ++story)
            EXPECT_FALSE(Prefs::hasKey("story" + std::to_string(story) + "bundle_status")) << marker << story;
        EXPECT_EQ(Prefs::getInt("allAssets_v6_status"), 1) << marker;
        // An upgrading player gets no install date, since the real one is unknown; storing today's
        // would make an old player look like a new install.
        EXPECT_FALSE(Prefs::hasKey("DateStringInstall")) << marker;
        EXPECT_EQ(Prefs::getInt("SD_3.5"), 1) << marker;

        // With SD_3.5 stored, a bundle downloaded after the upgrade has to survive the next
        // launch, along with its status.
        std::string downloaded = addCachedBundle("story7");
        Prefs::setInt("story7bundle_status", 2);
        // The pack is marked as installed so that the status 2 set above has a matching pack
        // behind it.
        testing_support::markPackInstalled(7);
        ASSERT_TRUE(h.relaunch());
        EXPECT_TRUE(std::filesystem::exists(downloaded)) << marker;
        EXPECT_EQ(Prefs::getInt("story7bundle_status"), 2) << marker;
        EXPECT_FALSE(Prefs::hasKey("DateStringInstall")) << marker;
    }
}

TEST(IntroScript, TheCacheIsKeptOnANewInstallAndOnceTheCurrentVersionRan) {
    {
        LaunchHarness h;
        // A cached bundle without any version marker is not taken as a sign of an upgrade.
        std::string kept = addCachedBundle("story6");
        ASSERT_TRUE(h.launch());
        EXPECT_TRUE(std::filesystem::exists(kept));
    }
    LaunchHarness h;
    // Both markers are present, as after a completed upgrade. The current one takes precedence, so
    // the older marker does not clear the cache again.
    Prefs::setInt("SD_2.4", 1);
    Prefs::setInt("SD_3.5", 1);
    std::string kept = addCachedBundle("story6");
    ASSERT_TRUE(h.launch());
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(Prefs::hasKey("DateStringInstall"));
}

TEST(IntroScript, TheAdvertisingIdentifierIsReportedOnceWhenItIsKnown) {
    LaunchHarness h;
    // An empty identifier means that it is not known yet: nothing is sent and AD_IDFetched stays
    // 0, which leaves the report to a later launch.
    LaunchHarness::advertisingId().id = "";
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(Prefs::getInt("AD_IDFetched"), 0);
    for (const auto& r : h.records()) EXPECT_EQ(r.find("advertising_id"), std::string::npos) << r;

    h.restart();
    LaunchHarness::advertisingId().id = "ad-id-2";
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(h.records().back(), "property advertising_id(value=s:ad-id-2)");
    EXPECT_EQ(Prefs::getInt("AD_IDFetched"), 1);

    h.restart();
    // A different identifier shows that the stored flag decides, not a comparison with the value
    // reported before.
    LaunchHarness::advertisingId().id = "ad-id-3";
    ASSERT_TRUE(h.launch());
    for (const auto& r : h.records()) EXPECT_EQ(r.find("advertising_id"), std::string::npos) << r;
}

TEST(IntroScript, EnteringTheScreenAgainOnlyReportsItAndKeepsOneDateKeeper) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    DateMaster* keeper = DateMaster::instance();
    ASSERT_NE(keeper, nullptr);
    h.clearRecords();
    // The scene is loaded again within the same process, so the reports made once per launch must
    // not repeat. Clearing the records first leaves only those of the second entry.
    GameConstants::currentGameState = GameStates::INTRO;
    ASSERT_TRUE(h.engine().loadSceneNow("IntroScene"));
    h.game().frames(2);
    EXPECT_EQ(h.newRecords(), (std::vector<std::string>{"event introscreen(shown=s:shown)"}));
    EXPECT_EQ(DateMaster::instance(), keeper);
    int keepers = 0;
    // The keeper outlives the scene load, so the roots of every scene are searched instead of only
    // the active one. A duplicate that failed to remove itself would raise the count to 2.
    for (engine::Scene* s : h.engine().scenes())
        for (auto& root : s->roots())
            if (root->getComponent<DateMaster>()) ++keepers;
    EXPECT_EQ(keepers, 1);
}

// One answer of the ad SDK before the popup opens, and whether the close button is then offered.
struct ConsentCase {
    AdSdk::ConsentApplies applies;
    AdSdk::ConsentStatus status;
    bool closeShown;
};

class IntroConsentPopup : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(IntroConsentPopup, ShowsTheCloseControlOnlyWhenThePlayerMayDecline) {
    LaunchHarness h;
    LaunchHarness::ads().applies = GetParam().applies;
    LaunchHarness::ads().status = GetParam().status;
    ASSERT_TRUE(h.launch());
    ASSERT_TRUE(h.tap(kTap));
    EXPECT_TRUE(h.active(kPopup));
    EXPECT_EQ(h.active(kClose), GetParam().closeShown);
    EXPECT_TRUE(h.intro()->isPolicyPopupShowing);
    // Showing the popup does not count as an answer: the flag, the game state and the mediation
    // consent, -1 while nothing was passed on, change only when the player chooses.
    EXPECT_FALSE(GameConstants::ConsentPopupShown());
    EXPECT_EQ(GameConstants::currentGameState, GameStates::INTRO);
    EXPECT_EQ(LaunchHarness::mediation().consent, -1);

    // The back key does nothing while the popup shows.
    h.back();
    EXPECT_FALSE(h.active(kExitPanel));
    EXPECT_FALSE(GameConstants::isExitGamePopupActive);
    EXPECT_TRUE(h.active(kPopup));
}

// The close button shows where consent does not apply, or where it applies and an answer, granted
// or denied, already exists. While it is unknown whether consent applies, the button stays hidden
// even with a granted status.
INSTANTIATE_TEST_SUITE_P(
    Answers, IntroConsentPopup,
    ::testing::Values(ConsentCase{AdSdk::ConsentApplies::Unknown, AdSdk::ConsentStatus::Unknown, false},
                      ConsentCase{AdSdk::ConsentApplies::Unknown, AdSdk::ConsentStatus::Granted, false},
                      ConsentCase{AdSdk::ConsentApplies::Yes, AdSdk::ConsentStatus::Unknown, false},
                      ConsentCase{AdSdk::ConsentApplies::Yes, AdSdk::ConsentStatus::Granted, true},
                      ConsentCase{AdSdk::ConsentApplies::Yes, AdSdk::ConsentStatus::Denied, true},
                      ConsentCase{AdSdk::ConsentApplies::No, AdSdk::ConsentStatus::Unknown, true}));

TEST(IntroScript, AcceptingGivesConsentToBothSdksAndMovesOn) {
    LaunchHarness h;
    LaunchHarness::ads().applies = AdSdk::ConsentApplies::Yes;
    ASSERT_TRUE(h.launch());
    ASSERT_TRUE(h.tap(kTap));
    // Records and log are cleared after the popup opened, so what is found below comes from the
    // accept tap.
    h.clearRecords();
    engine::Log::clear();
    ASSERT_TRUE(h.tap(kAccept));
    EXPECT_EQ(LaunchHarness::mediation().consent, 1);
    // The order matters: the dialog is shown before consent is granted, and the change callback
    // follows the grant. That callback must not move the game on a second time.
    EXPECT_EQ(LaunchHarness::ads().calls(),
              (std::vector<std::string>{"showConsentDialog", "grantConsent", "onConsentChanged"}));
    EXPECT_EQ(LaunchHarness::ads().status, AdSdk::ConsentStatus::Granted);
    EXPECT_TRUE(GameConstants::ConsentPopupShown());
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
    EXPECT_TRUE(h.hasRecord("event internet(action=s:on)"));
    EXPECT_TRUE(engine::Log::contains("load scene ChapterSelectionScreen"));
    EXPECT_EQ(h.engine().activeSceneName(), "ChapterSelectionScreen");

    // Later consent changes are only logged.
    LaunchHarness::ads().changeConsent(AdSdk::ConsentStatus::Denied);
    EXPECT_TRUE(engine::Log::contains("consent changed to denied"));
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
}

TEST(IntroScript, ClosingRefusesConsentAndMovesOnAndAnAnswerIsAskedOnlyOnce) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    // The network is cut only after the launch, since the internet record describes the connection
    // at the moment the player moves on.
    h.engine().device().networkReachable = false;
    ASSERT_TRUE(h.tap(kTap));
    h.clearRecords();
    ASSERT_TRUE(h.tap(kClose));
    // Closing passes 0 to the mediation SDK as a refusal, while the ad SDK receives no call.
    EXPECT_EQ(LaunchHarness::mediation().consent, 0);
    EXPECT_TRUE(LaunchHarness::ads().calls().empty());
    EXPECT_TRUE(GameConstants::ConsentPopupShown());
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
    EXPECT_TRUE(h.hasRecord("event internet(action=s:off)"));
    EXPECT_EQ(h.engine().activeSceneName(), "ChapterSelectionScreen");

    ASSERT_TRUE(h.relaunch());
    h.clearRecords();
    ASSERT_TRUE(h.tap(kTap));
    // The tap now leads straight to chapter select without the popup, and it passes no consent to
    // the mediation SDK of this new process, hence -1.
    EXPECT_EQ(LaunchHarness::mediation().consent, -1);
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
    EXPECT_TRUE(h.hasRecord("event internet(action=s:on)"));
    EXPECT_EQ(h.engine().activeSceneName(), "ChapterSelectionScreen");
}

TEST(IntroScript, TheBackKeyTogglesTheExitPanelAndHidesTheBannerOfTheDeviceClass) {
    struct Case {
        float dpi;
        bool bought;
        std::string unit;
        std::vector<std::string> calls;  // after opening, then closing the panel twice (back, No)
    };
    const std::string phone = state::GameSettings::current().bannerPhoneUnitID;
    const std::string tablet = state::GameSettings::current().bannerTabletUnitID;
    // Each case makes four moves: open, close by back, open, close by No. Without a purchase they
    // add up to four hideBanner calls; with one, the same moves give only two. The density picks
    // the unit, 420 being treated as a phone and 160 as a tablet.
    const Case cases[] = {
        {420,
         false,
         phone,
         {"hideBanner " + phone, "hideBanner " + phone, "hideBanner " + phone, "hideBanner " + phone}},
        {160,
         false,
         tablet,
         {"hideBanner " + tablet, "hideBanner " + tablet, "hideBanner " + tablet, "hideBanner " + tablet}},
        {420, true, phone, {"hideBanner " + phone, "hideBanner " + phone}},
    };
    for (const auto& c : cases) {
        LaunchHarness h;
        // The density and the purchase are set before the launch so that the screen starts with
        // them.
        h.engine().device().dpi = c.dpi;
        GameConstants::isIAPBought.set(c.bought);
        ASSERT_TRUE(h.launch());
        EXPECT_EQ(IntroScript::bannerUnit(), c.unit);
        h.back();
        EXPECT_TRUE(h.active(kExitPanel));
        EXPECT_TRUE(GameConstants::isExitGamePopupActive);
        h.back();
        EXPECT_FALSE(h.active(kExitPanel));
        EXPECT_FALSE(GameConstants::isExitGamePopupActive);
        h.back();
        ASSERT_TRUE(h.tap(kExitPanel + "/Window/NoButton"));
        EXPECT_FALSE(h.active(kExitPanel));
        EXPECT_FALSE(GameConstants::isExitGamePopupActive);
        EXPECT_EQ(LaunchHarness::ads().calls(), c.calls) << c.dpi << " " << c.bought;
        EXPECT_FALSE(h.engine().quitRequested());
        EXPECT_EQ(h.engine().activeSceneName(), "IntroScene");
    }
}

TEST(IntroScript, YesOnTheExitPanelStoresTheVisitAndQuits) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    h.back();
    // The 30 seconds separate the quit from the launch, so a date stored earlier could not pass
    // for the one stored by Yes.
    h.engine().clock().advance(30);
    ASSERT_TRUE(h.tap(kExitPanel + "/Window/YesButton"));
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_EQ(Prefs::getString("DateString"), DateMaster::encodeDate(h.engine().clock().now()));
}

TEST(IntroScript, LoadSceneOpensTheStorySceneOfAValidStoryNumber) {
    struct Case {
        std::string argument;
        std::string scene;  // "" = refused
    };
    // Accepted numbers end at 14, and 0 is below the range. The text must also be the plain form
    // of the number: 007 is refused although 7 lies within the range, and so is a 3 followed by a
    // blank.
    const Case cases[] = {{"12", "Story12Scene"},
                          {"14", "Story14Scene"},
                          {"0", ""},
                          {"15", ""},
                          {"-1", ""},
                          {"", ""},
                          {"3 ", ""},
                          {"x3", ""},
                          {"007", ""}};
    {
        LaunchHarness h;  // refused arguments leave the intro where it is
        ASSERT_TRUE(h.launch());
        for (const auto& c : cases) {
            if (!c.scene.empty()) continue;
            engine::Log::clear();
            // The call goes through dispatch, as the harness does for taps, so the engine can
            // carry out a requested scene load around it.
            h.engine().dispatch([&] { h.intro()->loadScene(c.argument); });
            EXPECT_FALSE(engine::Log::contains("load scene Story")) << c.argument;
            EXPECT_TRUE(engine::Log::contains("loadScene needs a story number")) << c.argument;
            EXPECT_EQ(h.engine().activeSceneName(), "IntroScene") << c.argument;
        }
    }
    for (const auto& c : cases) {
        if (c.scene.empty()) continue;
        LaunchHarness h;  // a story scene that exists replaces the intro: a launch of its own
        ASSERT_TRUE(h.launch());
        engine::Log::clear();
        h.engine().dispatch([&] { h.intro()->loadScene(c.argument); });
        EXPECT_TRUE(engine::Log::contains("load scene " + c.scene)) << c.argument;
    }
}

TEST(IntroScript, TheLinksOpenTheMakersPagesAndAMissingAddressIsLogged) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    ASSERT_TRUE(h.tap(kTap));
    ASSERT_TRUE(h.tap(kPopup + "/Window/TermsButton"));
    ASSERT_TRUE(h.tap(kPopup + "/Window/PrivacyButton"));
    EXPECT_EQ(engine::UrlOpener::history(),
              (std::vector<std::string>{launch::LaunchSettings::termsOfServiceUrl(),
                                        launch::LaunchSettings::privacyPolicyUrl()}));
    EXPECT_TRUE(h.active(kPopup));

    launch::LaunchSettings::setPrivacyPolicyUrl("");
    engine::Log::clear();
    ASSERT_TRUE(h.tap(kPopup + "/Window/PrivacyButton"));
    // The settings are static and outlive this harness, so the defaults return before the checks;
    // otherwise later tests would see the empty address.
    launch::LaunchSettings::restoreDefaults();
    // The count remains at the two pages opened before: a missing address is logged and nothing is
    // handed to the opener.
    EXPECT_EQ(engine::UrlOpener::history().size(), 2u);
    EXPECT_TRUE(engine::Log::contains("no address is set for the privacy-policy page"));
}

TEST(IntroScript, TheTimedRoutinesPreloadTheConsentDialogAndCanMoveOnByThemselves) {
    LaunchHarness h;
    ASSERT_TRUE(h.launch());
    h.game().frames(15);  // a quarter of a second
    EXPECT_EQ(LaunchHarness::ads().calls(), (std::vector<std::string>{"loadConsentDialog"}));
    // The screen waits for the player's tap unless its data says otherwise.
    h.game().frames(240);
    EXPECT_EQ(GameConstants::currentGameState, GameStates::INTRO);

    h.clearRecords();
    engine::Log::clear();
    h.engine().dispatch([&] { h.intro()->waitAndStartGame(); });
    // At 60 frames a second, 170 frames are about 2.83 seconds and the 15 that follow make 3.08.
    // The first check proves that nothing is sent early, the second that the wait of about three
    // seconds has ended.
    h.game().frames(170);
    EXPECT_TRUE(h.newRecords().empty());
    h.game().frames(15);
    EXPECT_TRUE(h.hasRecord("event start_game(session_count=i:1, gplay_count=i:0, day_count=i:1)"));
    EXPECT_TRUE(h.hasRecord("event ftue_intro_screen(tap=s:tap)"));
    EXPECT_EQ(Prefs::getInt("ftue_intro_screen"), 1);
    EXPECT_TRUE(engine::Log::contains("load scene ChapterSelectionScreen"));

    // The first-use event is sent once per install.
    ASSERT_TRUE(h.relaunch());
    // Clearing after the relaunch drops the start-up records. The session count is now 2, while
    // the stored ftue_intro_screen key holds back the first-use event.
    h.clearRecords();
    h.engine().dispatch([&] { h.intro()->waitAndStartGame(); });
    h.game().frames(185);
    EXPECT_TRUE(h.hasRecord("event start_game(session_count=i:2, gplay_count=i:0, day_count=i:1)"));
    EXPECT_FALSE(h.hasRecord("event ftue_intro_screen(tap=s:tap)"));
}

}  // namespace
