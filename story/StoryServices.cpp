#include "story/StoryServices.h"

#include "engine/Log.h"
#include "engine/NativeAlerts.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"

namespace story {

StoryServices::Hooks& StoryServices::hooks() {
    static Hooks h;
    return h;
}

void StoryServices::showRewardedVideo(const std::string& placement, const std::string& location) {
    if (hooks().showRewardedVideo) return hooks().showRewardedVideo(placement, location);
    engine::Log::info("story: no rewarded video for \"" + placement + "\" (" + location + ")");
    engine::NativeAlerts::show("No Video Available.", "Please Try Again Later.", "OK");
}

int StoryServices::addRewardListener(const std::string& placement, std::function<void()> update) {
    return hooks().addRewardListener ? hooks().addRewardListener(placement, std::move(update)) : -1;
}

void StoryServices::removeRewardListener(int id) {
    if (id >= 0 && hooks().removeRewardListener) hooks().removeRewardListener(id);
}

bool StoryServices::shouldShowInterstitial() {
    return hooks().shouldShowInterstitial ? hooks().shouldShowInterstitial() : false;
}

bool StoryServices::isInterstitialLoaded() {
    return hooks().isInterstitialLoaded ? hooks().isInterstitialLoaded() : false;
}

void StoryServices::checkForInterstitial() {
    if (hooks().checkForInterstitial) hooks().checkForInterstitial();
}

void StoryServices::setGameSceneOn(bool on) {
    if (hooks().setGameSceneOn) hooks().setGameSceneOn(on);
}

void StoryServices::unlockAchievement(const std::string& achievement) {
    engine::Log::info("story: achievement " + achievement + " earned");
    if (hooks().unlockAchievement) return hooks().unlockAchievement(achievement);
    for (const auto& entry : services::AchievementConstants::all())
        if (achievement == entry.name)
            return services::GameServicesHelper::UnlockAchievements(*entry.identifier);
    engine::Log::error("story: no achievement is named " + achievement);
}

void StoryServices::setCameraManagerEnabled(bool enabled) {
    if (hooks().setCameraManagerEnabled) hooks().setCameraManagerEnabled(enabled);
}

}  // namespace story
