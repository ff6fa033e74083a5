#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
}

namespace ads {

// The ad manager: one long-lived object (created with the first screen) that starts the ad SDK and the
// rewarded-video SDK, keeps the banner on screen, paces interstitials by the game time since the last one
// (`interstitialTimer` against the stored "InterstitialTimer" seconds) and plays rewarded videos by
// placement. Players who bought anything (`isIAPBought`) get no banner and no interstitials; rewarded
// videos stay available to them.
//
// Entry points for every screen (all static; they work once the manager runs):
//   ShowRewardedVideo(placement, location)  plays the placement's video; its reward is credited here
//       (RewardedVideos), then the screen update registered for the placement runs (addRewardListener).
//   CheckForInterstitial()                  shows an interstitial when one is loaded and due.
//   shouldShowInterstitial()                one is loaded and due (for the story display's own notice).
//   RemoveBannerAds()                       after a purchase: the banner goes away for good.
class OrriAdHelper : public engine::Component, public engine::SingleInstance<OrriAdHelper> {
  public:
    static void describe(engine::TypeBuilder<OrriAdHelper>& t);
    // ---- session values (back to these for every new engine) ----
    static inline float interstitialTimer = 0;  // game seconds since the last interstitial or reward
    static inline std::string AD_ID;            // the device's advertising identifier
    static inline bool isGameSceneOn = false;   // a story scene is playing
    static void resetStatics();

    // ---- scene fields ----
    std::string advertisingID;
    engine::GameObject* AdLoadIndicatorDisplay = nullptr;  // the ads-starting-soon notice

    static void ShowRewardedVideo(const std::string& placement, const std::string& location);
    static void CheckForInterstitial();
    static bool shouldShowInterstitial();
    static void RemoveBannerAds();
    // Hide or show the banner of the device class (the consent popup keeps it hidden while it shows).
    static void showBannerOfDevice(bool show);

    // A screen that shows what a placement's reward changed registers its update while it is live
    // (onEnable) and removes it when it goes (onDisable). The wallet is credited whether or not a screen
    // is registered.
    // The update stays registered as long as the subscription.
    static engine::Subscription addRewardListener(const std::string& placement,
                                                  std::function<void()> screenUpdate);
    // A screen update installed once per process for a screen that reaches its live instance itself
    // (kept across engine restarts); it runs after the listeners of the placement.
    static void setRewardHook(const std::string& placement, std::function<void()> screenUpdate);
    // Runs the registered screen updates of a placement (used by the reward handler).
    static void runRewardListeners(const std::string& placement);

    // The ad units of the device class.
    static std::string bannerUnit();
    static std::string interstitialUnit();

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    void startAdSdk();
    void onScreenChanged(const std::string& next);
    void checkForInterstitial();
    void showInterstitialNow();
    void requestInterstitial();
    void setNoticeActive(bool active);
    static inline std::map<int, std::pair<std::string, std::function<void()>>> rewardListeners_;
    static inline int nextRewardListener_ = 0;
    static inline engine::SubscriptionLife rewardLife_;
    static inline std::map<std::string, std::function<void()>> rewardHooks_;
    bool noticeRunning_ = false;
    engine::Subscription adListener_;
    engine::Subscription videoListener_;
    engine::Subscription sceneListener_;
};

}  // namespace ads
