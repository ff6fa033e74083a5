/*
 * Tests how the ad manager requests, times and shows interstitials and banners. Each test builds
 * its own harness, sets the shared static state such as interstitialTimer and the loaded and
 * requested flags, then enters a screen or calls CheckForInterstitial. Results are read from the
 * call log of the local ad SDK, from the flags and from whether the video overlay is open. Waits
 * of 1.2 seconds give the local SDK time to answer a request.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/OrriAdHelper.h"
#include "state/GameConstants.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

using ads::OrriAdHelper;
using platform::VideoOverlay;
using state::GameConstants;
using testing_support::AdsHarness;

// Searching backwards from position 0 can match only at the start, so "requestInterstitial" counts
// requests whatever unit ID follows.
int count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Screens of the game, empty, for the ad manager's screen checks.
void enter(AdsHarness& h, const std::string& screen) {
    h.engine().addSceneSource([screen](const std::string& name) -> std::optional<std::string> {
        if (name != screen) return std::nullopt;
        return std::string(R"({"objects": [{"name": "Root"}]})");
    });
    // The load is asked for inside a dispatched call, and the two frames after it let the scene
    // change and the manager's reaction to it finish before the caller checks.
    h.call([&] { h.engine().loadScene(screen); });
    h.game().frames(2);
}

TEST(OrriAdHelper, StartsBothSdksAndPreparesAnInterstitial) {
    AdsHarness h;
    const auto& calls = AdsHarness::ads().calls();
    // These calls were made during the frames the harness runs in its constructor, before the test
    // does anything itself.
    EXPECT_EQ(count(calls, "initialise " + GameConstants::bannerPhoneUnitID()), 1);
    EXPECT_EQ(count(calls, "loadBannerPlugins"), 1);
    EXPECT_EQ(count(calls, "requestInterstitial " + GameConstants::interstitialPhoneUnitID()), 1);
    EXPECT_EQ(AdsHarness::videos().userId(), OrriAdHelper::AD_ID);
    EXPECT_FALSE(OrriAdHelper::AD_ID.empty());
    EXPECT_TRUE(AdsHarness::videos().initialised());
    h.seconds(1.2f);
    EXPECT_TRUE(GameConstants::isInterstitialLoaded);
    // The two flags follow one another: requested is set back once the ad has loaded.
    EXPECT_FALSE(GameConstants::isInterstitialRequested);
}

TEST(OrriAdHelper, InterstitialsWaitForTheIntervalAndNeverShowOverTheChapterList) {
    AdsHarness h;
    h.seconds(1.2f);  // loaded
    // The interval is read from the store, so fixing it at 60 puts the two timer values below on
    // either side of the limit.
    h.engine().store().setInt("InterstitialTimer", 60);
    // The timer keeps running during the two frames of the scene change, yet 59 plus that fraction
    // of a second is still below 60.
    OrriAdHelper::interstitialTimer = 59;
    enter(h, "EndScene");
    EXPECT_FALSE(VideoOverlay::isOpen()) << "59 s of game time is not enough";
    OrriAdHelper::interstitialTimer = 60;
    enter(h, "LevelSelectionScreen");
    EXPECT_FALSE(VideoOverlay::isOpen()) << "the chapter list only prepares one";
    // The timer is still past the limit because the chapter list neither showed an ad nor
    // restarted it.
    enter(h, "EndScene");
    ASSERT_TRUE(VideoOverlay::isOpen());
    // The impression is counted when the ad opens, before the player dismisses it.
    EXPECT_EQ(GameConstants::InterstitialImpressionCount(), 1);
    // Dismissed: the timer restarts and the next one is asked for at once.
    const int before = count(AdsHarness::ads().calls(), "requestInterstitial");
    h.call([] { VideoOverlay::close(); });
    h.game().frames(2);
    EXPECT_LT(OrriAdHelper::interstitialTimer, 0.1f);
    EXPECT_EQ(count(AdsHarness::ads().calls(), "requestInterstitial"), before + 1);
    EXPECT_FALSE(OrriAdHelper::shouldShowInterstitial());
}

TEST(OrriAdHelper, TheGameTimeCounterFollowsThePhysicsSteps) {
    AdsHarness h;
    // The harness has already run frames, so the counter is zeroed to measure just the wait below.
    OrriAdHelper::interstitialTimer = 0;
    h.seconds(2);
    // The wait is 121 frames, slightly over two seconds; the tolerance takes in that frame and the
    // size of a physics step.
    EXPECT_NEAR(OrriAdHelper::interstitialTimer, 2.0f, 0.1f);
}

TEST(OrriAdHelper, InAStoryTheNoticeCountsDownBeforeTheInterstitial) {
    AdsHarness h;
    h.seconds(1.2f);
    OrriAdHelper::interstitialTimer = 100;
    // The notice is a child of the long-lived ad manager, as in the Preloader.
    engine::GameObject* notice = h.game()->createObject("Notice", OrriAdHelper::instance()->gameObject());
    OrriAdHelper::instance()->AdLoadIndicatorDisplay = notice;
    notice->setActive(false);
    enter(h, "Story2Scene");
    // Set after the scene is entered, this flag selects the countdown; with it false the same
    // check opens the ad immediately, as the next test shows.
    OrriAdHelper::isGameSceneOn = true;
    h.call([] { OrriAdHelper::CheckForInterstitial(); });
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(VideoOverlay::isOpen());
    // The two waits bracket a three-second countdown: 175 frames are about 2.92 s, and 13 more
    // bring it to about 3.13 s.
    h.seconds(2.9f);
    EXPECT_FALSE(VideoOverlay::isOpen());
    h.seconds(0.2f);
    EXPECT_TRUE(VideoOverlay::isOpen());
    EXPECT_FALSE(notice->activeSelf());
}

TEST(OrriAdHelper, LeavingTheStoryFirstShowsADueInterstitialAtOnce) {
    AdsHarness h;
    h.seconds(1.2f);
    OrriAdHelper::interstitialTimer = 100;
    enter(h, "Story2Scene");
    OrriAdHelper::isGameSceneOn = false;  // cleared by the pause panel's home button
    h.call([] { OrriAdHelper::CheckForInterstitial(); });
    EXPECT_TRUE(VideoOverlay::isOpen());
}

TEST(OrriAdHelper, ABuyerSeesNoBannerAndNoInterstitialButStillGetsVideos) {
    AdsHarness h;
    enter(h, "ChapterSelectionScreen");
    h.seconds(1.2f);
    EXPECT_TRUE(AdsHarness::ads().bannerVisible());
    // The purchase flag alone does not take down a banner already on screen in this test;
    // RemoveBannerAds is called after it to do that.
    GameConstants::isIAPBought.set(true);
    h.call([] { OrriAdHelper::RemoveBannerAds(); });
    EXPECT_FALSE(AdsHarness::ads().bannerVisible());
    // Taken after the removal, so that a request made on entering the list again would raise the
    // count.
    const int banners = count(AdsHarness::ads().calls(), "requestBanner");
    enter(h, "ChapterSelectionScreen");
    h.seconds(1.2f);
    EXPECT_EQ(count(AdsHarness::ads().calls(), "requestBanner"), banners) << "no new banner";
    EXPECT_FALSE(AdsHarness::ads().bannerVisible());
    // A timer this high rules out the interval as the reason no ad opens, leaving the purchase.
    OrriAdHelper::interstitialTimer = 1000;
    enter(h, "EndScene");
    EXPECT_FALSE(VideoOverlay::isOpen());
    EXPECT_EQ(GameConstants::InterstitialImpressionCount(), 0);
    h.watch("coins_store", VideoOverlay::Ending::WatchToEnd);
    EXPECT_EQ(GameConstants::totalVideosWatched(), 1);
}

TEST(OrriAdHelper, TheBannerShowsOnTheListsAndHidesOnTheIntro) {
    AdsHarness h;
    enter(h, "ChapterSelectionScreen");
    h.seconds(1.2f);
    EXPECT_TRUE(AdsHarness::ads().bannerVisible());
    enter(h, "IntroScene");
    EXPECT_FALSE(AdsHarness::ads().bannerVisible());
    // No loading wait follows this time: the banner must be back within the two frames that
    // enter() runs.
    enter(h, "LevelSelectionScreen");
    EXPECT_TRUE(AdsHarness::ads().bannerVisible());
}

// A new request, answered with the fill of the SDK.
void requestAgain(AdsHarness& h) {
    // With both flags cleared the manager sees neither a ready ad nor one on its way, so the check
    // asks the SDK anew. Tests set the fill first because the answer depends on it.
    GameConstants::isInterstitialLoaded = GameConstants::isInterstitialRequested = false;
    h.call([] { OrriAdHelper::CheckForInterstitial(); });
}

TEST(OrriAdHelper, LoadFailuresAreAskedAgainAndNoNetworkAsksNothing) {
    AdsHarness h;
    AdsHarness::ads().interstitialFill = platform::LocalAdSdk::Fill::NoFill;
    requestAgain(h);
    h.seconds(1.2f);
    EXPECT_FALSE(GameConstants::isInterstitialLoaded);
    EXPECT_GE(count(AdsHarness::ads().calls(), "requestInterstitial"), 2) << "a failure asks again";
    h.engine().device().networkReachable = false;
    // This wait lets a request already under way finish before the count is taken; the three
    // seconds after it must then add none.
    h.seconds(1.2f);
    const int asked = count(AdsHarness::ads().calls(), "requestInterstitial");
    h.seconds(3);
    EXPECT_EQ(count(AdsHarness::ads().calls(), "requestInterstitial"), asked);
    // The requested flag must not stay set while offline, or the manager would look as if it were
    // still waiting for an answer.
    EXPECT_FALSE(GameConstants::isInterstitialRequested);
}

TEST(OrriAdHelper, AnExpiredInterstitialIsCheckedAgain) {
    AdsHarness h;
    // The first ad loads normally, so the expiring fill applies to the second request.
    h.seconds(1.2f);
    AdsHarness::ads().interstitialFill = platform::LocalAdSdk::Fill::Expire;
    requestAgain(h);
    h.seconds(1.2f);
    EXPECT_TRUE(GameConstants::isInterstitialLoaded);
    // The first wait covers loading and this one the expiry, which is seen through the log.
    h.seconds(1.2f);
    EXPECT_TRUE(engine::Log::contains("expired"));
}

TEST(OrriAdHelper, ADuplicateManagerRemovesItself) {
    AdsHarness h;
    OrriAdHelper* first = OrriAdHelper::instance();
    engine::GameObject* copy = h.game()->createObject("AdManagerAgain");
    copy->addComponent<OrriAdHelper>();
    // The frames let the copy's removal take effect; its whole object must be gone, while the
    // first manager remains the instance.
    h.game().frames(2);
    EXPECT_EQ(OrriAdHelper::instance(), first);
    EXPECT_EQ(h.engine().find("AdManagerAgain"), nullptr);
}

}  // namespace
