#pragma once
#include <functional>
#include <string>

#include "engine/Subscription.h"

namespace story {

// What story playback needs of services that live elsewhere: the ad manager (rewarded videos by placement,
// the interstitial between scenes, the story-scene flag), the achievements helper and the flowchart
// package's camera manager. Each call goes to its service; a test (or a build with another service) puts a
// hook in its place. The package has no camera manager yet: without a hook that call does nothing.
class StoryServices {
  public:
    struct Hooks {
        std::function<void(const std::string& placement, const std::string& location)> showRewardedVideo;
        // The screen update that runs when the video of a placement paid out (after the ad manager has
        // credited it), registered as long as the subscription.
        std::function<engine::Subscription(const std::string& placement, std::function<void()> update)>
            addRewardListener;
        std::function<bool()> shouldShowInterstitial;
        std::function<bool()> isInterstitialLoaded;
        std::function<void()> checkForInterstitial;
        std::function<void(bool on)> setGameSceneOn;
        // Unlocks the achievement named by its constant ("INQUISITIVE_READER").
        std::function<void(const std::string& achievement)> unlockAchievement;
        std::function<void(bool enabled)> setCameraManagerEnabled;
    };
    // The hooks now in force (set at registration; a test may replace them and put them back).
    static Hooks& hooks();

    static void showRewardedVideo(const std::string& placement, const std::string& location);
    static engine::Subscription addRewardListener(const std::string& placement, std::function<void()> update);
    static bool shouldShowInterstitial();
    static bool isInterstitialLoaded();
    static void checkForInterstitial();
    static void setGameSceneOn(bool on);
    static void unlockAchievement(const std::string& achievement);
    static void setCameraManagerEnabled(bool enabled);
};

}  // namespace story
