/*
 * Tests what a rewarded video pays, records and reports for the placements of the game. A test
 * sets the wallet, subscribes to a placement, clears the analytics records and plays a video
 * through the harness. Finishing the video credits the wallet, notifies the placement's listener
 * and sends events, whereas closing it early or failing to start it does none of these.
 * Impressions count started videos and totalVideosWatched counts rewarded ones, so the two can
 * differ.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/OrriAdHelper.h"
#include "engine/NativeAlerts.h"
#include "platform/LocalAchievementsService.h"
#include "services/AchievementConstants.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

using ads::OrriAdHelper;
using platform::VideoOverlay;
using state::GameConstants;
using state::StoreConstants;
using testing_support::AdsHarness;

// Matching a fragment lets a test name just the parameters it cares about, wherever they stand in
// the record.
bool hasRecord(const std::vector<std::string>& records, const std::string& fragment) {
    return std::any_of(records.begin(), records.end(),
                       [&](const std::string& r) { return r.find(fragment) != std::string::npos; });
}

// What a full watch of one placement must change and report. A reward can be reported without
// being credited: endscreen_doublecoins reports 20 coins but leaves the wallet as it was.
struct PlacementCase {
    std::string placement;
    int coins;                        // added to totalCoins and earnedCoins
    int moves;                        // added to totalMoves
    std::vector<std::string> events;  // in order
    std::string rewardedVideo;        // the "rewarded_video" parameters that must be there
};

TEST(RewardedVideos, EachPlacementPaysItsRewardAndReportsItInOrder) {
    // The event order is part of the expectation and differs between placements: coins_store sends
    // total_coins_earned before total_videos_watched, while coins_ingame sends them the other way
    // round.
    const std::vector<PlacementCase> cases = {
        {"coins_store",
         50,
         0,
         {"rewarded_video", "total_coins_earned", "total_videos_watched"},
         "reward_value_coins=i:50, source=s:store_coin"},
        {"moves_store",
         0,
         5,
         {"rewarded_video", "total_videos_watched"},
         "reward_value_moves=i:5, source=s:store_move"},
        {"coins_ingame",
         50,
         0,
         {"rewarded_video", "out_of_coins_moves_popup_action", "total_videos_watched", "total_coins_earned"},
         "reward_value_coins=i:50, source=s:out_of_coins_popup"},
        {"moves_ingame",
         0,
         5,
         {"rewarded_video", "out_of_coins_moves_popup_action", "total_videos_watched"},
         "reward_value_moves=i:5, source=s:out_of_moves_popup"},
        {"storymode_coins",
         50,
         0,
         {"rewarded_video", "out_of_coins_moves_popup_action", "total_coins_earned", "total_videos_watched"},
         "reward_value_coins=i:50, source=s:out_of_coins_popup"},
        {"chapterselection_coins",
         50,
         0,
         {"out_of_coins_moves_popup_action", "rewarded_video", "total_coins_earned", "total_videos_watched"},
         "reward_value_coins=i:50, source=s:out_of_coins_popup"},
        // The end screen credits the doubled reward itself when the player collects.
        {"endscreen_doublecoins",
         0,
         0,
         {"rewarded_video", "total_coins_earned", "total_videos_watched"},
         "reward_value_coins=i:20, source=s:end_screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        // A new harness for each case lets the impression and watched counts be compared with 1.
        AdsHarness h;
        // Starting from amounts other than zero tells adding from overwriting: a 50-coin reward
        // must give 75, not 50.
        StoreConstants::totalCoins.set(25);
        StoreConstants::earnedCoins.set(25);
        StoreConstants::totalMoves.set(1);
        // Watching adds several seconds to the timer, so a value below 10 afterwards can come only
        // from a restart.
        OrriAdHelper::interstitialTimer = 40;
        // The achievement is checked below, so the local service is signed in before the video
        // plays.
        dynamic_cast<platform::LocalAchievementsService&>(platform::Platform::achievements()).signedIn = true;
        int screenUpdates = 0, otherUpdates = 0;
        // The returned subscription is held in a local variable for the whole case, since
        // releasing it ends the listening.
        auto listening82 = OrriAdHelper::addRewardListener(c.placement, [&] {
            ++screenUpdates;
            // The wallet is credited before the screen shows its popup.
            EXPECT_EQ(StoreConstants::totalCoins(), 25 + c.coins);
        });
        // Listens to a placement other than the one played; coins_store swaps to moves_store so
        // that the two never coincide. Its count must stay 0.
        auto listening87 = OrriAdHelper::addRewardListener(
            c.placement == "coins_store" ? "moves_store" : "coins_store", [&] { ++otherUpdates; });
        // Drops what was recorded during start-up, so the exact comparison of event names sees
        // just this video.
        h.clearRecords();
        h.watch(c.placement, VideoOverlay::Ending::WatchToEnd);

        EXPECT_FALSE(VideoOverlay::isOpen());
        EXPECT_EQ(StoreConstants::totalCoins(), 25 + c.coins);
        EXPECT_EQ(StoreConstants::earnedCoins(), 25 + c.coins);
        EXPECT_EQ(StoreConstants::totalMoves(), 1 + c.moves);
        EXPECT_EQ(GameConstants::RewardedImpressionCount(), 1);
        EXPECT_EQ(GameConstants::totalVideosWatched(), 1);
        EXPECT_LT(OrriAdHelper::interstitialTimer, 10) << "a reward restarts the interstitial timer";
        EXPECT_EQ(screenUpdates, 1);
        EXPECT_TRUE(
            platform::Platform::achievements().isUnlocked(services::AchievementConstants::AVID_OBSERVER));
        EXPECT_EQ(otherUpdates, 0);
        EXPECT_EQ(h.newEventNames(), c.events);
        auto records = h.newRecords();
        EXPECT_TRUE(hasRecord(records, c.rewardedVideo));
        EXPECT_TRUE(hasRecord(records, "property rewarded_vid_imp(value=s:1)"));
        // Placements that pay moves report the total under "moves"; the others use "coins",
        // including the end screen with its zero credit.
        EXPECT_TRUE(hasRecord(
            records, c.moves ? "total_videos_watched(moves=i:1)" : "total_videos_watched(coins=i:1)"));
    }
}

TEST(RewardedVideos, AVideoClosedBeforeItsEndPaysNothingAndChangesNoScreen) {
    AdsHarness h;
    StoreConstants::totalCoins.set(25);
    bool updated = false;
    auto listening116 = OrriAdHelper::addRewardListener("coins_store", [&] { updated = true; });
    h.clearRecords();
    // Started directly because watch() would run past the end of the video, and this one has to be
    // interrupted.
    h.call([] { OrriAdHelper::ShowRewardedVideo("coins_store", "Store"); });
    h.seconds(2);
    ASSERT_TRUE(VideoOverlay::isOpen());
    // Three seconds left after two have passed shows that the close below comes well before the
    // end.
    EXPECT_EQ(VideoOverlay::secondsLeft(), 3);
    h.call([] { VideoOverlay::close(); });
    // Leaves time for a late reward to arrive, so the unchanged balance means that none was sent.
    h.seconds(1);
    EXPECT_EQ(StoreConstants::totalCoins(), 25);
    EXPECT_EQ(GameConstants::totalVideosWatched(), 0);
    // The impression is counted at the start and is kept even though the video was not finished.
    EXPECT_EQ(GameConstants::RewardedImpressionCount(), 1) << "the video was started";
    EXPECT_FALSE(updated);
    EXPECT_TRUE(h.newEventNames().empty());
}

TEST(RewardedVideos, TheCloseControlPaysOnceTheVideoHasEnded) {
    AdsHarness h;
    StoreConstants::totalMoves.set(0);
    // With this ending the overlay stays open after the video has run out, so watch() returns
    // while the end card is still showing.
    h.watch("moves_store", VideoOverlay::Ending::Player);
    ASSERT_TRUE(VideoOverlay::isOpen()) << "the end card waits for the player";
    // Reaching the end is not enough to be paid; the credit follows the close.
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
    h.call([] { VideoOverlay::close(); });
    h.seconds(0.2f);
    EXPECT_EQ(StoreConstants::totalMoves(), 5);
}

TEST(RewardedVideos, NoNetworkOrNoVideoShowsItsAlertAndStartsNothing) {
    struct Case {
        bool network;
        platform::LocalMediationSdk::Fill fill;
        std::string alert;
    };
    // Each case fails for one reason only: the first has a video but no network, the second a
    // network but no video.
    const Case cases[] = {{false, platform::LocalMediationSdk::Fill::Fill, "NO INTERNET CONNECTION."},
                          {true, platform::LocalMediationSdk::Fill::NoFill, "No Video Available."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        AdsHarness h;
        h.engine().device().networkReachable = c.network;
        AdsHarness::videos().fill = c.fill;
        h.clearRecords();
        h.call([] { OrriAdHelper::ShowRewardedVideo("coins_ingame", "Story"); });
        h.seconds(1);
        // Exactly one alert may be open, so the offline case must not add the no-video alert to
        // its own.
        ASSERT_EQ(engine::NativeAlerts::open().size(), 1u);
        EXPECT_EQ(engine::NativeAlerts::open().front().title, c.alert);
        EXPECT_FALSE(VideoOverlay::isOpen());
        // A video that never starts leaves the impression count and the analytics records
        // untouched.
        EXPECT_EQ(GameConstants::RewardedImpressionCount(), 0);
        EXPECT_TRUE(h.newRecords().empty());
    }
}

TEST(RewardedVideos, TwoVideosInARowCountTwiceAndARewardOfAClosedScreenStillPays) {
    AdsHarness h;
    StoreConstants::totalCoins.set(0);
    int updates = 0;
    auto listening = OrriAdHelper::addRewardListener("chapterselection_coins", [&] { ++updates; });
    h.watch("chapterselection_coins", VideoOverlay::Ending::WatchToEnd);
    // Releasing the subscription removes the listener but not the reward, which the ad manager
    // credits itself.
    listening.reset();  // the player left the story list
    h.watch("chapterselection_coins", VideoOverlay::Ending::WatchToEnd);
    EXPECT_EQ(GameConstants::RewardedImpressionCount(), 2);
    EXPECT_EQ(GameConstants::totalVideosWatched(), 2);
    // Two rewards of 50 from an empty wallet give 100, although the listener ran only for the
    // first.
    EXPECT_EQ(StoreConstants::totalCoins(), 100);
    EXPECT_EQ(updates, 1);
}

}  // namespace
