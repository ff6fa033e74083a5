/*
 * Runs banners, interstitials and rewarded videos for the whole game from one claimed instance; a
 * duplicate leaves each lifecycle method early. Waking starts the ad SDK and a routine that waits
 * for it, enabling subscribes to SDK and scene events, and start brings up the video SDK.
 * Interstitials follow two shared flags, requested and loaded, which requestInterstitial and the
 * SDK callbacks move and checkForInterstitial reads. A finished video goes from the video listener
 * to RewardedVideos::grant, which calls back into runRewardListeners.
 */
#include "ads/OrriAdHelper.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "ads/OrriPermissionHelper.h"
#include "ads/RewardedVideos.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NativeAlerts.h"
#include "engine/Routine.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"
#include "platform/Platform.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"

namespace ads {

using engine::Log;
using platform::Platform;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;

namespace {
engine::Engine& eng() { return engine::Engine::current(); }

const std::string kIntro = "IntroScene";
const std::string kStoryList = "ChapterSelectionScreen";
const std::string kChapterList = "LevelSelectionScreen";
const std::string kEndScene = "EndScene";
constexpr int kBannerWidth = 320, kBannerHeight = 50;

bool isPhone() { return eng().device().isPhone(); }

// Matches "story" anywhere and in any case, so "MyStoryScene" passes while kStoryList,
// "ChapterSelectionScreen", does not. The unsigned char parameter matters: std::tolower is
// undefined for negative char values.
bool containsStory(const std::string& scene) {
    std::string lower = scene;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("story") != std::string::npos;
}

// Waits for the ad SDK's start-up, then loads the plug-ins and asks for the first interstitial.
engine::Routine loadPlugins(std::vector<std::string> banners, std::vector<std::string> interstitials) {
    while (!Platform::ads().isInitialised()) co_await engine::nextFrame();
    Platform::ads().loadBannerPlugins(banners);
    Platform::ads().loadInterstitialPlugins(interstitials);
    // With both flags down, the check can only start a request here; it cannot show an ad. If the
    // network is unreachable, the request waits for a later check.
    if (!GameConstants::isInterstitialRequested && !GameConstants::isInterstitialLoaded &&
        eng().device().networkReachable && OrriAdHelper::instance())
        OrriAdHelper::CheckForInterstitial();
}

// Hooks the reset in during static initialisation. awake mentions the flag only to count as a use
// of it.
const bool registered = [] {
    engine::StaticReset::add(&OrriAdHelper::resetStatics);
    return true;
}();
}  // namespace

// Clears what belongs to one engine run. rewardHooks_ is left out on purpose, since hooks are
// installed once per process, and nextRewardListener_ keeps counting, so a new listener does not
// reuse the id of an earlier one.
void OrriAdHelper::resetStatics() {
    interstitialTimer = 0;
    AD_ID.clear();
    isGameSceneOn = false;
    rewardListeners_.clear();
    rewardLife_.renew();
}

std::string OrriAdHelper::bannerUnit() {
    return isPhone() ? GameConstants::bannerPhoneUnitID() : GameConstants::bannerTabletUnitID();
}

std::string OrriAdHelper::interstitialUnit() {
    return isPhone() ? GameConstants::interstitialPhoneUnitID() : GameConstants::interstitialTabletUnitID();
}

// ---------------------------------------------------------------- lifecycle

void OrriAdHelper::awake() {
    (void)registered;
    // Only the object that wins the claim fetches the identifier and starts the SDK.
    if (!claimInstance("ad manager")) return;
    // The answer may come after this object is gone, so the callback captures nothing: it stores
    // the id in the static and looks up the live instance for the scene field.
    Platform::advertisingId().fetch([](const std::string& id, bool /*limitTracking*/) {
        AD_ID = id;
        if (auto* live = instance()) live->advertisingID = id;
    });
    startAdSdk();
}

void OrriAdHelper::onEnable() {
    if (isDuplicate()) return;
    platform::AdSdk::Listener ad;
    ad.initialised = [] {
        Log::info("ads: the ad SDK is initialised");
        Platform::ads().loadConsentDialog();
    };
    ad.bannerLoaded = [](const std::string& unit) {
        // Loading ends at a moment of its own, so visibility is decided now: a banner that arrives
        // on the intro or under the consent popup stays hidden.
        const bool hide = eng().activeSceneName() == kIntro || OrriPermissionHelper::isPermissionPopupShowing;
        Platform::ads().showBanner(unit, !hide);
    };
    ad.bannerFailed = [](const std::string& unit, const std::string& error) {
        Log::warning("ads: banner " + unit + " failed: " + error);
    };
    ad.interstitialLoaded = [](const std::string& unit) {
        Log::info("ads: interstitial " + unit + " loaded");
        // Loaded up and requested down is the state in which checkForInterstitial goes on to the
        // pacing tests.
        GameConstants::isInterstitialLoaded = true;
        GameConstants::isInterstitialRequested = false;
    };
    ad.interstitialFailed = [](const std::string& unit, const std::string& error) {
        Log::warning("ads: interstitial " + unit + " failed: " + error);
        // Both flags must be down before the check below, or it would take the failed request for
        // one still pending and not ask again.
        GameConstants::isInterstitialLoaded = false;
        GameConstants::isInterstitialRequested = false;
        CheckForInterstitial();
    };
    ad.interstitialShown = [](const std::string& unit) { Log::info("ads: interstitial " + unit + " shown"); };
    ad.interstitialDismissed = [](const std::string& unit) {
        Log::info("ads: interstitial " + unit + " dismissed");
        // The wait for the next interstitial counts from dismissal, not from showing. Clearing the
        // flags then lets the check request the next ad; it cannot show one in this call.
        interstitialTimer = 0;
        GameConstants::isInterstitialLoaded = false;
        GameConstants::isInterstitialRequested = false;
        CheckForInterstitial();
    };
    ad.interstitialExpired = [](const std::string& unit) {
        Log::info("ads: interstitial " + unit + " expired");
        CheckForInterstitial();
    };
    // The listener lives as long as this member; onDisable drops it, and enabling again subscribes
    // afresh.
    adListener_ = Platform::ads().addListener(std::move(ad));

    platform::MediationSdk::Listener video;
    video.opened = [] { Log::info("rewarded video: opened"); };
    video.closed = [] { Log::info("rewarded video: closed"); };
    video.availabilityChanged = [](bool available) {
        Log::info(std::string("rewarded video: ") + (available ? "available" : "not available"));
    };
    video.started = [] { Log::info("rewarded video: started"); };
    video.ended = [] { Log::info("rewarded video: ended"); };
    // Rewards are paid only through this listener, so a video that ends while the manager is
    // disabled or absent credits nothing.
    video.rewarded = [](const std::string& placement) { RewardedVideos::grant(placement); };
    video.showFailed = [](const std::string& error) {
        Log::warning("rewarded video: show failed: " + error);
    };
    videoListener_ = Platform::mediation().addListener(std::move(video));

    // This callback captures this, unlike the SDK listeners, so the subscription must not outlive
    // the object; onDisable releases it.
    sceneListener_ = eng().addActiveSceneChangedListener(
        [this](const std::string& /*previous*/, const std::string& next) { onScreenChanged(next); });
}

void OrriAdHelper::onDisable() {
    if (isDuplicate()) return;
    adListener_.reset();
    videoListener_.reset();
    sceneListener_.reset();
}

void OrriAdHelper::onDestroy() { releaseInstance(); }

void OrriAdHelper::start() {
    if (isDuplicate()) return;
    auto& video = Platform::mediation();
    video.setUserId(AD_ID);
    video.init(GameConstants::REWARDED_VIDEO_APPLICATION_KEY());
    video.validateIntegration();
    video.setAdaptersDebug(true);
    // The screen this manager was created on counts as entered.
    onScreenChanged(eng().activeSceneName());
}

void OrriAdHelper::onApplicationPause(bool paused) {
    if (isDuplicate()) return;
    Platform::mediation().onApplicationPause(paused);
}

void OrriAdHelper::fixedUpdate() {
    // A duplicate must not add its steps too, or the shared timer would run at double speed.
    if (isDuplicate()) return;
    interstitialTimer += engine::Time::fixedDeltaTime();
}

// ---------------------------------------------------------------- ad SDK start-up

void OrriAdHelper::startAdSdk() {
    // Each list holds a unit once, in first-seen order: if phone and tablet share unit "A", the
    // result is {"A"}, not {"A", "A"}.
    std::vector<std::string> banners, interstitials;
    for (const std::string& u : {GameConstants::bannerPhoneUnitID(), GameConstants::bannerTabletUnitID()})
        if (std::find(banners.begin(), banners.end(), u) == banners.end()) banners.push_back(u);
    for (const std::string& u :
         {GameConstants::interstitialPhoneUnitID(), GameConstants::interstitialTabletUnitID()})
        if (std::find(interstitials.begin(), interstitials.end(), u) == interstitials.end())
            interstitials.push_back(u);
    auto& sdk = Platform::ads();
    sdk.initialise(GameConstants::bannerPhoneUnitID());
    // Plug-ins and the first request wait until the SDK reports that it is initialised.
    startRoutine(loadPlugins(std::move(banners), std::move(interstitials)));
}

void OrriAdHelper::requestInterstitial() {
    // Raised before the SDK call: if the SDK answered from inside that call, raising it afterwards
    // would overwrite the callback's cleared flag and block later requests.
    GameConstants::isInterstitialRequested = true;
    Platform::ads().requestInterstitial(interstitialUnit(), "", "");
}

// ---------------------------------------------------------------- screens

void OrriAdHelper::onScreenChanged(const std::string& next) {
    auto& sdk = Platform::ads();
    if (next == kStoryList) {
        // Entering the story list hides a notice left from the story scene. This is also the one
        // place that requests a banner, and only for players who have bought nothing.
        setNoticeActive(false);
        if (!GameConstants::isIAPBought()) sdk.requestBanner(bannerUnit(), kBannerWidth, kBannerHeight);
    }
    sdk.showBanner(bannerUnit(), next != kIntro);
    // The check acts differently on these two screens. On the chapter list it can only request an
    // ad, since checkForInterstitial returns there before showing; on the end scene it can also
    // show one that is due.
    if (next == kEndScene || next == kChapterList) {
        if (sdk.consentStatus() == platform::AdSdk::ConsentStatus::Unknown) sdk.loadConsentDialog();
        CheckForInterstitial();
    }
}

void OrriAdHelper::showBannerOfDevice(bool show) { Platform::ads().showBanner(bannerUnit(), show); }

void OrriAdHelper::RemoveBannerAds() {
    // The purchase must be recorded before this is called; until isIAPBought is true the call does
    // nothing.
    if (!GameConstants::isIAPBought()) return;
    Log::info("ads: the player bought from the store; the banner goes away");
    Platform::ads().destroyBanner(bannerUnit());
}

// ---------------------------------------------------------------- interstitials

bool OrriAdHelper::shouldShowInterstitial() {
    // Reaching the interval exactly counts as due: with 60 stored, 59.9 gives false and 60 gives
    // true. Purchase, screen and a running notice are not looked at here, so true does not promise
    // that a check will show an ad.
    return GameConstants::isInterstitialLoaded && interstitialTimer >= GameConstants::InterstitialTimer();
}

// Static front for screens and SDK callbacks, which hold no pointer to the manager; without a live
// one it logs and returns.
void OrriAdHelper::CheckForInterstitial() {
    if (!instance()) {
        Log::info("ads: no ad manager runs; no interstitial is checked");
        return;
    }
    instance()->checkForInterstitial();
}

// One call takes at most one step: request an ad, open the notice, or show the ad. With neither
// flag up it requests and returns, so showing needs a later call once the ad has loaded. Nothing
// here repeats by itself; progress depends on screens and SDK callbacks calling again.
void OrriAdHelper::checkForInterstitial() {
    if (GameConstants::isIAPBought()) return;
    if (!GameConstants::isInterstitialRequested && !GameConstants::isInterstitialLoaded) {
        if (eng().device().networkReachable) requestInterstitial();
        return;
    }
    // Reached with a request still pending: wait for its callback.
    if (!GameConstants::isInterstitialLoaded) return;
    const std::string screen = eng().activeSceneName();
    if (screen == kChapterList) return;
    if (interstitialTimer < GameConstants::InterstitialTimer()) return;
    // While the notice counts down, further checks stop here, so a second countdown and a second
    // ad cannot be queued.
    if (noticeRunning_) return;
    // Only running story play gets a warning first; on other screens the ad opens at once.
    if (containsStory(screen) && isGameSceneOn) {
        noticeRunning_ = true;
        setNoticeActive(true);
        const std::string story = GameConstants::getStoryName();
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::ADS_STARTING_SOON, "story_name", story);
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::ADS_STARTING_SOON, "level",
                                        GameConstants::currentChapterNumber());
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::ADS_STARTING_SOON, "ads_seen", "interstitials");
        // Three seconds match the notice's countdown, which writes 0 as its third second ends.
        invoke(
            [this] {
                // The flag goes down before the ad is tried, so later checks work even if
                // showInterstitialNow declines.
                noticeRunning_ = false;
                setNoticeActive(false);
                showInterstitialNow();
            },
            3.0f, true);
        return;
    }
    showInterstitialNow();
}

void OrriAdHelper::showInterstitialNow() {
    // Tested again because the notice path arrives three seconds after the first test, and a
    // purchase or a lost ad may fall in between.
    if (GameConstants::isIAPBought() || !GameConstants::isInterstitialLoaded) return;
    // Counts when the ad is asked for, not when the SDK reports it shown. The stored count rises
    // first so that the user property includes this one: from 4, it sends 5.
    GameConstants::InterstitialImpressionCount.set(GameConstants::InterstitialImpressionCount() + 1);
    OrriEventLog::UserProperty(AnalyticsEvents::UP_INTERSTITIAL_IMPRESSION,
                               GameConstants::InterstitialImpressionCount());
    Platform::ads().showInterstitial(interstitialUnit());
}

void OrriAdHelper::setNoticeActive(bool active) {
    // The notice object is optional; without it the three-second wait still runs, just unseen.
    if (AdLoadIndicatorDisplay) AdLoadIndicatorDisplay->setActive(active);
}

// ---------------------------------------------------------------- rewarded videos

void OrriAdHelper::ShowRewardedVideo(const std::string& placement, const std::string& location) {
    Log::info("rewarded video: \"" + placement + "\" asked by " + location);
    // Both refusals, no network and no video, tell the player and return before anything is played
    // or counted.
    if (!eng().device().networkReachable) {
        engine::NativeAlerts::show("NO INTERNET CONNECTION.",
                                   "YOU ARE NOT CONNECTED TO INTERNET. TRY AGAIN LATER.", "OK");
        return;
    }
    auto& video = Platform::mediation();
    if (!video.isRewardedVideoAvailable()) {
        engine::NativeAlerts::show("No Video Available.", "Please Try Again Later.", "OK");
        return;
    }
    // Only a warning: the video still plays, but the listener that pays the reward belongs to the
    // manager.
    if (!instance()) Log::warning("rewarded video: no ad manager runs; the reward of this video is not paid");
    video.showRewardedVideo(placement);
    // Counts videos started; totalVideosWatched rises separately, in RewardedVideos::grant.
    GameConstants::RewardedImpressionCount.set(GameConstants::RewardedImpressionCount() + 1);
    OrriEventLog::UserProperty(AnalyticsEvents::UP_REWARDED_VID_IMP,
                               GameConstants::RewardedImpressionCount());
}

engine::Subscription OrriAdHelper::addRewardListener(const std::string& placement,
                                                     std::function<void()> screenUpdate) {
    // Ids start at 1 and one placement may have several listeners. The removal lambda copies the
    // id, because the counter moves on with the next registration.
    rewardListeners_[++nextRewardListener_] = {placement, std::move(screenUpdate)};
    return rewardLife_.subscription([id = nextRewardListener_] { rewardListeners_.erase(id); });
}

void OrriAdHelper::setRewardHook(const std::string& placement, std::function<void()> screenUpdate) {
    // One hook per placement: a later call replaces the earlier one, and an empty function
    // switches it off, as runRewardListeners tests for that.
    rewardHooks_[placement] = std::move(screenUpdate);
}

void OrriAdHelper::runRewardListeners(const std::string& placement) {
    bool any = false;
    // Walks a copy, because a screen update may add or remove listeners and so invalidate
    // iterators of the live map. The count test skips an entry removed by an earlier update in
    // this pass; one added during the pass waits for the next reward. Updates run in order of
    // registration.
    for (auto& [id, entry] : std::map(rewardListeners_))
        if (rewardListeners_.count(id) && entry.first == placement) {
            any = true;
            entry.second();
        }
    if (auto hook = rewardHooks_.find(placement); hook != rewardHooks_.end() && hook->second) {
        any = true;
        hook->second();
    }
    // An empty result is normal, for example when the player left the screen during the video.
    if (!any)
        Log::info("rewarded video: the screen of \"" + placement + "\" is not open; only the wallet changed");
}

void OrriAdHelper::describe(engine::TypeBuilder<OrriAdHelper>& t) {
    t.name("OrriAdHelper")
        .field("advertisingID", &OrriAdHelper::advertisingID)
        .field("AdLoadIndicatorDisplay", &OrriAdHelper::AdLoadIndicatorDisplay);
    t.op("ShowRewardedVideo",
         [](std::string placement, std::string location) { ShowRewardedVideo(placement, location); });
    t.op("CheckForInterstitial", &CheckForInterstitial).op("shouldShowInterstitial", &shouldShowInterstitial);
    t.op("RemoveBannerAds", &RemoveBannerAds);
    // These hand over the addresses of the statics themselves, so scene data and C++ code share
    // one value.
    t.property("interstitialTimer", &interstitialTimer).property("isGameSceneOn", &isGameSceneOn);
}

static const engine::TypeRegistrar<OrriAdHelper> registrar;

}  // namespace ads
