/*
 * Runs the story list screen through StoryListHarness and checks what choosing a story costs,
 * gives, opens and reports. The main path is loadLevelSelection: it refuses unknown numbers, makes
 * sure that the story can be played, and only then charges coins, gives the moves gift and opens
 * the chapter list. Coins, moves and progress live in static state, so tests set the amounts they
 * depend on and the case loops build a new harness for each round. Scene checks follow
 * h.game().frames(1), which lets a requested load happen. The later tests cover the store,
 * achievements, the developer controls and the network check.
 */
#include "screens/SceneManagerScript.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "localization/TextLocalization.h"
#include "platform/LocalAdSdk.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/content/InstalledPack.h"
#include "tests/screens/StoryListTestSupport.h"

namespace {
using state::DynamicConstants;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using state::StoreConstants;
using testing_support::StoryListHarness;

const std::string kOutOfCoins = "Canvas/OutOfCoinsPopup";
const std::string kNoInternetPopup = "Canvas/NoIntenetParent/NoInternetPopup";
const std::string kStorePanel = "Canvas/StorePanel";

// Gives the tests the local service's signInAttempts and signedIn. The cast is to a reference, so
// it throws std::bad_cast if another kind of service is installed, instead of yielding a null to
// check.
platform::LocalAchievementsService& achievements() {
    return dynamic_cast<platform::LocalAchievementsService&>(platform::Platform::achievements());
}

TEST(SceneManagerScript, StartingTheScreenPublishesItReportsItAndAnnouncesTheNewestVersion) {
    StoryListHarness h;
    DynamicConstants::UpdatedGameVersion.set(390);
    // Story 1 is the current story here, so its player name is the one that fills the empty
    // previousname.
    GameConstants::PlayerName.set(1, "Mira");
    ASSERT_TRUE(h.open());

    ASSERT_NE(h.list(), nullptr);
    EXPECT_EQ(h.list()->gameObject()->name(), "Canvas");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
    EXPECT_TRUE(h.hasRecord("event screen(chapter_select_screen=s:tap)"));
    EXPECT_EQ(h.gameUpdated, std::vector<int>{390});
    EXPECT_EQ(GameConstants::previousname(), "Mira") << "an empty last name takes the current story's name";

    // A name typed earlier is kept.
    GameConstants::PlayerName.set(1, "Other");
    // Starting the screen a second time announces version 390 again, but previousname is no longer
    // empty and so "Other" does not replace it.
    ASSERT_TRUE(h.reopen());
    EXPECT_EQ(GameConstants::previousname(), "Mira");
    EXPECT_EQ(h.gameUpdated, (std::vector<int>{390, 390}));
}

// A story counts as started when it is past chapter 1 or completed. The payment is a fixed 1250 on
// top of the 100 coins set here, which gives 1350 both at chapter 5 and for the story completed at
// chapter 1.
TEST(SceneManagerScript, Story9CompensationIsPaidOnceAndOnlyForAStartedStory9) {
    struct Case {
        const char* what;
        int chapter;
        bool completed;
        bool alreadyApplied;
        int coinsAfter;
    };
    const Case cases[] = {
        {"not started", 1, false, false, 100},
        {"at chapter 5", 5, false, false, 1350},
        {"completed at chapter 1", 1, true, false, 1350},
        {"already compensated", 5, false, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryListHarness h;
        StoreConstants::totalCoins.set(100);
        GameConstants::currentChapterNumber.set(9, c.chapter);
        GameConstants::isStoryCompleted.set(9, c.completed);
        GameConstants::isStoryNameGiven.set(9, true);
        GameConstants::isStory9Update.set(c.alreadyApplied);
        ASSERT_TRUE(h.open());

        EXPECT_EQ(StoreConstants::totalCoins(), c.coinsAfter);
        // The mark is set even in the "not started" case, where nothing was paid. That is why the
        // chapter 8 set further down earns nothing on the next visit.
        EXPECT_TRUE(GameConstants::isStory9Update());
        const bool paid = c.coinsAfter != 100;
        // Payment goes together with a restart: a paid story is put back to chapter 1 and its name
        // mark is cleared, while an unpaid one keeps both.
        EXPECT_EQ(GameConstants::currentChapterNumber(9), paid ? 1 : c.chapter);
        EXPECT_EQ(GameConstants::isStoryNameGiven(9), !paid);

        // A later visit, even with story 9 progressed again, pays nothing more.
        GameConstants::currentChapterNumber.set(9, 8);
        ASSERT_TRUE(h.reopen());
        EXPECT_EQ(StoreConstants::totalCoins(), c.coinsAfter);
    }
}

TEST(SceneManagerScript, TheFreeStoryOpensDirectlyAndGivesNoMoves) {
    StoryListHarness h;
    // With no moves to begin with, a gift of zero leaves the total at zero, which could be
    // mistaken for the player running out. The count is read before the screen opens so that it
    // can be compared afterwards.
    StoreConstants::totalMoves.set(0);
    const int exhausted = GameConstants::MovesExhaustedCount();
    ASSERT_TRUE(h.open());
    h.call([&] { h.list()->loadLevelSelection(2, false); });
    h.game().frames(1);

    EXPECT_TRUE(h.onChapterList());
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
    EXPECT_EQ(GameConstants::MovesExhaustedCount(), exhausted) << "a gift of nothing is no exhaustion";
    // The gift is marked as given although it was worth nothing, so it is not considered again.
    EXPECT_TRUE(GameConstants::isMovesGiven(2));
    EXPECT_TRUE(GameConstants::isStoryUnlocked(2));
    EXPECT_EQ(GameConstants::currentStoryNumber(), 2);
    EXPECT_EQ(GameConstants::currentPlayingStoryNumber(), 2);
    EXPECT_EQ(GameConstants::currentGameState, GameStates::LEVEL_SELECT);
    EXPECT_EQ(GameConstants::level_source, "level_select");
    EXPECT_TRUE(h.hasRecord("event ftue_chapter_name(chapter_name=s:love_latte_life)"));
    EXPECT_TRUE(h.hasRecord("property LLL_played(value=s:1)"));
    EXPECT_EQ(h.eventCount("unlock_chapter"), 0) << "nothing is charged";
}

TEST(SceneManagerScript, UnlockingAStoryChargesItsPriceAndItsMovesGiftIsPaidOnce) {
    StoryListHarness h;
    // Story 3 needs a scene to be playable; without one it would be refused before any coins were
    // charged.
    h.addEmptyScene("Story3Scene");
    ASSERT_TRUE(h.open());
    StoreConstants::totalCoins.set(100);
    StoreConstants::earnedCoins.set(100);
    StoreConstants::totalMoves.set(30);
    h.call([&] { h.list()->loadLevelSelection(3, false); });
    h.game().frames(1);

    EXPECT_TRUE(h.onChapterList());
    // The price is 30, so 100 becomes 70. It is taken from earnedCoins as well, and the two totals
    // must fall together.
    EXPECT_EQ(StoreConstants::totalCoins(), 70);
    EXPECT_EQ(StoreConstants::earnedCoins(), 70);
    EXPECT_TRUE(GameConstants::isStoryUnlocked(3));
    EXPECT_EQ(GameConstants::StoriesPlayedCount(), 1);
    // The gift for story 3 is 15 moves: 30 + 15 = 45.
    EXPECT_EQ(StoreConstants::totalMoves(), 45);
    EXPECT_TRUE(h.hasRecord("event select_story(story_name=s:TG, content_type=s:locked)"));
    EXPECT_TRUE(h.hasRecord("property stories_played(value=s:1)"));
    EXPECT_EQ(h.eventCount("unlock_chapter"), 1);

    // Opening it again charges nothing and gives no more moves.
    ASSERT_TRUE(h.open());
    // The story is unlocked and its gift marked as given, so this time the call only opens the
    // chapter list; all amounts must stay at 70 and 45.
    h.call([&] { h.list()->loadLevelSelection(3, false); });
    h.game().frames(1);
    EXPECT_TRUE(h.onChapterList());
    EXPECT_EQ(StoreConstants::totalCoins(), 70);
    EXPECT_EQ(StoreConstants::totalMoves(), 45);
    EXPECT_EQ(GameConstants::StoriesPlayedCount(), 1);
    EXPECT_EQ(h.eventCount("ftue_chapter_name"), 1) << "the first-story event is sent once per install";
}

// Story 3 costs 30 and the player has 29, one coin short, which pins the boundary. The downloaded
// story 7 costs 50 against 40 coins.
TEST(SceneManagerScript, TooFewCoinsShowTheOutOfCoinsPopupAndChargeNothing) {
    struct Case {
        const char* what;
        int story;
        int coins;
        bool downloaded;
    };
    const Case cases[] = {{"built-in story 3 at 30", 3, 29, false},
                          {"downloaded story 7 at 50", 7, 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryListHarness h;
        h.addEmptyScene("Story3Scene");
        ASSERT_TRUE(h.open());
        if (c.downloaded) {
            // Status, installed pack and cached bundle must all agree before story 7 counts as
            // downloaded. If one were missing, the call would end in the download handling and
            // never reach the price.
            Prefs::setInt("story" + std::to_string(c.story) + "bundle_status", 2);
            testing_support::markPackInstalled(c.story);
            h.cacheBundle(c.story);
        }
        StoreConstants::totalCoins.set(c.coins);
        h.call([&] { h.list()->loadLevelSelection(c.story, false); });
        h.game().frames(1);

        EXPECT_TRUE(h.active(kOutOfCoins));
        EXPECT_FALSE(h.onChapterList());
        EXPECT_EQ(StoreConstants::totalCoins(), c.coins);
        EXPECT_FALSE(GameConstants::isStoryUnlocked(c.story));
        // The list remembers the refused story while the popup is up, although the current story
        // has not changed.
        EXPECT_EQ(h.list()->storyNo, c.story);
        EXPECT_EQ(h.eventCount("out_of_coins_moves_popup_shown"), 1);
        EXPECT_EQ(h.eventCount("unlock_chapter"), 0);

        // Closing it reports the close; the popup of a video reward hides it without that report.
        h.call([&] { h.list()->hideOutofCoinsPopup(true); });
        EXPECT_FALSE(h.active(kOutOfCoins));
        // The event names CTL at level 1 and not the story that was refused (story 3 is reported
        // as TG), because a failed unlock leaves the current story alone.
        EXPECT_TRUE(
            h.hasRecord("event out_of_coins_moves_popup_action(type=s:coins, story_name=s:CTL, level=i:1, "
                        "action=s:close)"));
        h.call([&] { h.list()->hideOutofCoinsPopup(false); });
        // The count is still 1, so hiding with false added no second report.
        EXPECT_EQ(h.eventCount("out_of_coins_moves_popup_action"), 1);
    }
}

// A story whose chapters cannot be played is not charged for and not opened: the player is told why in
// their language. A downloaded story whose bundle the cache lost is marked for a new download.
TEST(SceneManagerScript, AStoryThatCannotOpenIsNeitherChargedNorOpenedAndThePlayerIsTold) {
    struct Case {
        const char* what;
        int story;
        int coins;
        bool unlocked;
        int bundleStatus;  // -1: none stored
        std::string language;
        std::string titleKey;
    };
    // Story 0 stands for a built-in story whose scene this build lacks (the last such one).
    const Case cases[] = {
        {"a locked built-in story this build lacks", 0, 100, false, -1, "French", "STORY_NOT_IN_BUILD_TITLE"},
        {"the same with too few coins", 0, 10, false, -1, "Italian", "STORY_NOT_IN_BUILD_TITLE"},
        {"a locked download the cache lost", 8, 100, false, 2, "German", "STORY_NOT_DOWNLOADED_TITLE"},
        {"an unlocked download the cache lost", 9, 100, true, 3, "Portuguese", "STORY_NOT_DOWNLOADED_TITLE"},
    };
    // Taken by copy, because the rounds with story 0 write the number they find into c.story.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        StoryListHarness h;
        ASSERT_TRUE(h.open());
        if (c.story == 0) {
            // The loop does not stop at the first missing scene, so the highest number without one
            // is kept.
            for (int n : {1, 2, 3, 4, 5, 12, 13, 14})
                if (!h.engine().sceneExists(GameConstants::getSceneName(n))) c.story = n;
            if (c.story == 0) continue;  // every built-in story has its scene
        }
        localization::TextLocalization::Init();
        // Each case uses another language, so an alert with a fixed text in one language would
        // fail the title check.
        ASSERT_TRUE(localization::TextLocalization::SelectLanguage(c.language));
        StoreConstants::totalCoins.set(c.coins);
        StoreConstants::earnedCoins.set(c.coins);
        StoreConstants::totalMoves.set(5);
        GameConstants::setStoryUnlocked(c.story, c.unlocked);
        const std::string status = "story" + std::to_string(c.story) + "bundle_status";
        if (c.bundleStatus >= 0) Prefs::setInt(status, c.bundleStatus);
        // Empties the alert history, so the single entry expected below belongs to this call.
        engine::NativeAlerts::reset();
        h.call([&] { h.list()->loadLevelSelection(c.story, false); });
        h.game().frames(1);

        ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
        EXPECT_EQ(engine::NativeAlerts::history().front().title,
                  localization::TextLocalization::Get(c.titleKey));
        // The comparison above would also hold if both sides were the bare key, so this makes sure
        // that a real translation is shown.
        EXPECT_NE(engine::NativeAlerts::history().front().title, c.titleKey);
        EXPECT_FALSE(h.onChapterList());
        // This matters most for the case with 10 coins: whether the story can be played is settled
        // before its price, so the player is not offered coins for a story that would not open.
        EXPECT_FALSE(h.active(kOutOfCoins));
        EXPECT_EQ(StoreConstants::totalCoins(), c.coins);
        EXPECT_EQ(StoreConstants::totalMoves(), 5);
        EXPECT_EQ(GameConstants::isStoryUnlocked(c.story), c.unlocked);
        EXPECT_FALSE(GameConstants::isMovesGiven(c.story));
        EXPECT_EQ(h.eventCount("unlock_chapter"), 0);
        // Both stored values, 2 and 3, must fall back to 0. Cases without a stored status have
        // nothing to reset.
        if (c.bundleStatus >= 0) {
            EXPECT_EQ(Prefs::getInt(status), 0) << "the story can be downloaded again";
        }
    }
}

TEST(SceneManagerScript, ABundleStoryThatIsNotDownloadedOfflineOnlyReportsNoInternet) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    StoreConstants::totalCoins.set(0);  // locked and unaffordable: still no unlock offer
    // With the network off the call must end at the network check. It sends "NoInternet" and shows
    // the screen's own popup, but it neither queues a download nor raises a native alert.
    h.engine().device().networkReachable = false;
    h.call([&] { h.list()->loadLevelSelection(7, false); });
    h.game().frames(1);

    EXPECT_EQ(h.broadcasts, std::vector<std::string>{"NoInternet"});
    EXPECT_TRUE(h.active(kNoInternetPopup));
    EXPECT_FALSE(h.active(kOutOfCoins));
    EXPECT_EQ(h.eventCount("select_story"), 0) << "no unlock is attempted";
    // The status must stay 0; a story marked as downloading without a network would be stuck in a
    // state that nothing completes.
    EXPECT_EQ(Prefs::getInt("story7bundle_status"), 0);
    EXPECT_TRUE(engine::NativeAlerts::history().empty());

    h.call([&] { h.list()->hideNoInternetPopup(); });
    EXPECT_FALSE(h.active(kNoInternetPopup));
}

TEST(SceneManagerScript, MoreThan50MegabytesFreeStartTheDownloadOtherwiseTheLowStorageAlertShows) {
    struct Case {
        long long freeMb;
        bool starts;
    };
    // The limit is strict: 51 starts the download, while exactly 50 is already too little.
    for (Case c : {Case{51, true}, Case{50, false}, Case{0, false}}) {
        SCOPED_TRACE(c.freeMb);
        StoryListHarness h;
        ASSERT_TRUE(h.open());
        // The device asks a function for its free space, so the test can give any number. The case
        // is captured by value, so the function does not depend on the loop variable.
        h.engine().device().freeDiskMB = [c] { return c.freeMb; };
        h.call([&] { h.list()->loadLevelSelection(8, false); });

        // A started download shows in three places that must agree: the broadcast, the queue and
        // the stored status 1. A refusal must leave all three untouched, or the story would look
        // as if it were on its way.
        EXPECT_EQ(h.broadcasts,
                  c.starts ? std::vector<std::string>{"DownloadStory 8"} : std::vector<std::string>{});
        EXPECT_EQ(StoryListHarness::alertCount("LOW STORAGE SPACE"), c.starts ? 0 : 1);
        EXPECT_EQ(h.queue()->queuedStories(), c.starts ? "8" : "");
        EXPECT_EQ(Prefs::getInt("story8bundle_status"), c.starts ? 1 : 0);
        if (!c.starts) {
            const auto& alert = engine::NativeAlerts::history().back();
            EXPECT_EQ(alert.message, "PLEASE FREE UP SOME STORAGE SPACE FOR DOWNLOADING THIS STORY");
            EXPECT_EQ(alert.button, "OK");
        }
    }
}

TEST(SceneManagerScript, ADownloadedUnlockedBundleStoryIsLoadedFromTheCacheBeforeItsChapterList) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    // The status, the pack and the cached bundle together make story 10 a downloaded one, and the
    // unlock below removes the price from the path. What is left is loading the bundle and opening
    // the chapter list.
    Prefs::setInt("story10bundle_status", 2);
    testing_support::markPackInstalled(10);
    h.cacheBundle(10);
    GameConstants::setStoryUnlocked(10, true);
    h.call([&] { h.list()->loadLevelSelection(10, false); });
    // Checked before a frame is run: the loader is asked within the call itself, ahead of the
    // change to the chapter list.
    EXPECT_EQ(h.loader()->downloadingstoryname, "story10bundle");
    EXPECT_EQ(h.loader()->storynum, 10);
    h.game().frames(1);
    EXPECT_TRUE(h.onChapterList());
    EXPECT_EQ(GameConstants::currentStoryNumber(), 10);

    // With the bundle in memory already nothing is asked of the downloader. (The stand-in bundle is no
    // real bundle: reading it failed meanwhile, so it is put back as loaded.)
    Prefs::setInt("story10bundle_status", 3);
    testing_support::markPackInstalled(10);
    h.cacheBundle(10);
    ASSERT_TRUE(h.open());
    // Cleared only after the screen has opened again, so a name found below could only have been
    // set by the call under test.
    h.loader()->downloadingstoryname.clear();
    h.call([&] { h.list()->loadLevelSelection(10, true); });
    EXPECT_EQ(h.loader()->downloadingstoryname, "");
    h.game().frames(1);
    EXPECT_TRUE(h.onChapterList());
}

TEST(SceneManagerScript, AStoryNumberOutsideTheStoriesIsRefused) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    // Covers both ends of the range: 0 and -3 lie below the first story, and 15 is the first
    // number after the last one, 14.
    for (int n : {0, 15, -3}) {
        engine::Log::clear();
        h.call([&] { h.list()->loadLevelSelection(n, false); });
        EXPECT_TRUE(engine::Log::contains("there is no story " + std::to_string(n)));
    }
    // The frame would carry out a load that one of the refused calls had requested by mistake.
    h.game().frames(1);
    EXPECT_FALSE(h.onChapterList());
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
}

TEST(SceneManagerScript, AMissingSceneIsALoggedErrorAndTheListStays) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    // The test depends on this scene being absent, so it stops here if the scene is ever added.
    ASSERT_FALSE(h.engine().sceneExists("Story4Scene_Landscape"));
    engine::Log::clear();
    // The load is requested first and fails when it is carried out. Both messages are checked,
    // because the list would also stay if startLandscape did nothing.
    h.call([&] { h.list()->startLandscape(); });
    h.game().frames(1);
    EXPECT_TRUE(engine::Log::contains("load scene Story4Scene_Landscape")) << "the load is asked for";
    EXPECT_TRUE(engine::Log::contains("the scene \"Story4Scene_Landscape\" does not exist"));
    EXPECT_EQ(h.engine().activeSceneName(), StoryListHarness::screen);
}

TEST(SceneManagerScript, TheStoreOpensOnTopWithItsPanelAndTheStoreClosingHidesThePanel) {
    StoryListHarness h;
    // An empty scene takes the store's place, so only the list's side of opening it is tested.
    h.addEmptyScene("Store");
    ASSERT_TRUE(h.open());
    h.call([&] { h.list()->loadStore("moves"); });
    h.game().frames(1);

    EXPECT_FALSE(StoreConstants::showCoinScreen);
    EXPECT_TRUE(h.hasRecord("event screen_button_tap(move_store=s:home_screen)"));
    EXPECT_TRUE(h.active(kStorePanel));
    EXPECT_TRUE(h.engine().isSceneLoaded("Store"));
    EXPECT_EQ(h.engine().activeSceneName(), StoryListHarness::screen) << "the store is added on top";

    // Stands in for the store's closing. The message only hides the panel behind the store and
    // does not unload the scene, which is why the test unloads it by hand before the second
    // opening.
    h.call([&] { h.engine().messenger().broadcast("DisableBackPanel", std::string("Store")); });
    EXPECT_FALSE(h.active(kStorePanel));

    // From the out-of-coins popup: the popup's action is reported and the source is the popup.
    h.engine().unloadScene("Store");
    // Lets the unload finish, so the loaded store found at the end is the one that the popup
    // opened.
    h.game().frames(1);
    h.call([&] { h.list()->loadStoreFromPopup("coins"); });
    h.game().frames(1);
    EXPECT_TRUE(StoreConstants::showCoinScreen);
    EXPECT_TRUE(h.hasRecord("event screen_button_tap(coin_store=s:out_of_coins_popup)"));
    EXPECT_TRUE(h.hasRecord(
        "event out_of_coins_moves_popup_action(type=s:coins, story_name=s:CTL, level=i:1, action=s:buy)"));
    EXPECT_TRUE(h.engine().isSceneLoaded("Store"));
}

TEST(SceneManagerScript, TheShippedStoreOpensOverTheListAndAVideoWithoutAdManagerPaysNothing) {
    StoryListHarness h;  // the screen alone: no ad manager runs
    ASSERT_TRUE(h.open());
    StoreConstants::totalCoins.set(10);
    engine::Log::clear();
    h.call([&] { h.list()->loadStore("coins"); });
    // The request must be logged under its placement name before the missing ad manager stops it.
    // The coins stay at 10 and no award popup appears, since a reward may follow only a video that
    // was really shown.
    h.call([&] { h.list()->watchAVideoCoins(); });
    h.game().frames(1);

    EXPECT_TRUE(h.active(kStorePanel)) << "the list dims behind the store";
    EXPECT_TRUE(h.engine().isSceneLoaded("Store"));
    EXPECT_EQ(state::StoreConstants::purchaseSource, "home_screen");
    EXPECT_TRUE(
        engine::Log::contains("rewarded video: \"chapterselection_coins\" asked by ChapterSelectionScreen"));
    EXPECT_TRUE(engine::Log::contains("no ad manager runs"));
    EXPECT_EQ(StoreConstants::totalCoins(), 10) << "no reward without the ad manager";
    EXPECT_FALSE(h.active("Canvas/CoinsAwardedPopup"));
}

TEST(SceneManagerScript, AchievementsNeedTheNetworkAndASignIn) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());

    // The network is checked before the sign-in: offline the player gets an alert and no sign-in
    // attempt is counted.
    h.engine().device().networkReachable = false;
    h.call([&] { h.list()->showAchievements(); });
    EXPECT_EQ(StoryListHarness::alertCount("NO INTERNET CONNECTION"), 1);
    EXPECT_EQ(achievements().signInAttempts, 0);

    h.engine().device().networkReachable = true;
    h.call([&] { h.list()->showAchievements(); });
    EXPECT_EQ(achievements().signInAttempts, 1) << "not signed in: a sign-in starts";

    // Set by hand to reach the signed-in branch. The attempt count must then stay at 1 from the
    // step before.
    achievements().signedIn = true;
    h.call([&] { h.list()->showAchievements(); });
    EXPECT_EQ(achievements().signInAttempts, 1) << "signed in: no new sign-in";
}

// Adding and deducting must cancel out: coins go 50, 150, 50 and moves 3, 4, 3. The top bar is
// checked at the end because it has to follow the stored totals.
TEST(SceneManagerScript, DeveloperControlsAddAndTakeAHundredCoinsOrOneMove) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    StoreConstants::totalCoins.set(50);
    StoreConstants::totalMoves.set(3);
    h.call([&] { h.list()->addValues("coins"); });
    h.call([&] { h.list()->addValues("moves"); });
    EXPECT_EQ(StoreConstants::totalCoins(), 150);
    EXPECT_EQ(StoreConstants::totalMoves(), 4);
    h.call([&] { h.list()->deductValues("coins"); });
    // Moves are taken under the name "passes", although addValues adds them under "moves".
    h.call([&] { h.list()->deductValues("passes"); });
    EXPECT_EQ(StoreConstants::totalCoins(), 50);
    EXPECT_EQ(StoreConstants::totalMoves(), 3);
    EXPECT_EQ(h.textOf("Canvas/TopBar/Coins/Value"), "50");
    EXPECT_EQ(h.textOf("Canvas/TopBar/Moves/Value"), "3");
}

TEST(SceneManagerScript, ANetworkCheckForDownloadsReportsNoInternetWithoutAnAlert) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    // Also a check for silence: the single broadcast expected below must come from the offline
    // call, so this one may not send any.
    EXPECT_TRUE(screens::SceneManagerScript::isAssetBundleNetConnected());
    h.engine().device().networkReachable = false;
    EXPECT_FALSE(screens::SceneManagerScript::isAssetBundleNetConnected());
    EXPECT_EQ(h.broadcasts, std::vector<std::string>{"NoInternet"});
    // Differs from the achievements check, which raises a native alert when offline; here the
    // broadcast alone carries the news.
    EXPECT_TRUE(engine::NativeAlerts::history().empty());
}

}  // namespace
