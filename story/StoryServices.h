#pragma once
#include <functional>
#include <string>

namespace story {

// What story playback needs of services that live elsewhere: the ad manager (rewarded videos by placement,
// the interstitial between scenes, the story-scene flag), the achievements helper and the flowchart
// package's camera manager. The game wires each hook to its service when it registers its types; a hook
// left empty gives the local answer: no interstitial is ever loaded or due, a rewarded video is not
// available (the native alert "No Video Available."), and the camera manager is not there. Achievements
// go to the achievements helper unless a hook takes them.
class StoryServices {
  public:
    struct Hooks {
        std::function<void(const std::string& placement, const std::string& location)> showRewardedVideo;
        // The screen update that runs when the video of a placement paid out (after the ad manager has
        // credited it); returns an id for removeRewardListener.
        std::function<int(const std::string& placement, std::function<void()> update)> addRewardListener;
        std::function<void(int id)> removeRewardListener;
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
    static int addRewardListener(const std::string& placement, std::function<void()> update);
    static void removeRewardListener(int id);
    static bool shouldShowInterstitial();
    static bool isInterstitialLoaded();
    static void checkForInterstitial();
    static void setGameSceneOn(bool on);
    static void unlockAchievement(const std::string& achievement);
    static void setCameraManagerEnabled(bool enabled);
};

}  // namespace story
