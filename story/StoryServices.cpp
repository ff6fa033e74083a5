/*
 * Passes each request of story playback to a hook if one is set and otherwise, except for the
 * camera manager, to the ad, achievement or game-state code. The hooks are one process-wide set,
 * read again at every call, so a replaced hook takes effect with the next call.
 */
#include "story/StoryServices.h"

#include "ads/OrriAdHelper.h"
#include "engine/Log.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"
#include "state/GameConstants.h"

namespace story {

StoryServices::Hooks& StoryServices::hooks() {
    // Built on the first call, so code running during static initialisation can set a hook
    // whatever the order of the files.
    static Hooks h;
    return h;
}

void StoryServices::showRewardedVideo(const std::string& placement, const std::string& location) {
    if (hooks().showRewardedVideo) return hooks().showRewardedVideo(placement, location);
    ads::OrriAdHelper::ShowRewardedVideo(placement, location);
}

engine::Subscription StoryServices::addRewardListener(const std::string& placement,
                                                      std::function<void()> update) {
    // The hook branch returns, so update is moved from only once.
    if (hooks().addRewardListener) return hooks().addRewardListener(placement, std::move(update));
    return ads::OrriAdHelper::addRewardListener(placement, std::move(update));
}

bool StoryServices::shouldShowInterstitial() {
    return hooks().shouldShowInterstitial ? hooks().shouldShowInterstitial()
                                          : ads::OrriAdHelper::shouldShowInterstitial();
}

bool StoryServices::isInterstitialLoaded() {
    return hooks().isInterstitialLoaded ? hooks().isInterstitialLoaded()
                                        : state::GameConstants::isInterstitialLoaded;
}

void StoryServices::checkForInterstitial() {
    if (hooks().checkForInterstitial)
        hooks().checkForInterstitial();
    else
        ads::OrriAdHelper::CheckForInterstitial();
}

void StoryServices::setGameSceneOn(bool on) {
    if (hooks().setGameSceneOn)
        hooks().setGameSceneOn(on);
    else
        ads::OrriAdHelper::isGameSceneOn = on;
}

// A hook receives the name itself. Without one the name is looked up in the table and its
// identifier is passed on; an unknown name ends in the error log.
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
