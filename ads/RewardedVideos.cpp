/*
 * Turns a finished rewarded video into its reward. grant first does what every video shares:
 * resets interstitial pacing, counts the video, unlocks an achievement and looks up the amount. It
 * then picks a branch by placement, which credits the wallet where that applies, runs the screen
 * updates through OrriAdHelper and logs events. Credit comes before the updates, so a screen that
 * redraws reads the new balance.
 */
#include "ads/RewardedVideos.h"

#include "ads/OrriAdHelper.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"
#include "services/MiscEventsScript.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"

namespace ads {

using services::AnalyticsEvents;
using services::MiscEventsScript;
using services::OrriEventLog;
using state::GameConstants;
using state::StoreConstants;

namespace {
const std::string kAvailable = "ads_available";

// Coins raise two stored totals, the balance and the amount earned; moves have only a balance.
void creditCoins(int amount) {
    StoreConstants::totalCoins.set(engine::saturatingAdd(StoreConstants::totalCoins(), amount));
    StoreConstants::earnedCoins.set(engine::saturatingAdd(StoreConstants::earnedCoins(), amount));
}
void creditMoves(int amount) {
    StoreConstants::totalMoves.set(engine::saturatingAdd(StoreConstants::totalMoves(), amount));
}
void coinsEarned(int amount) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::TOTAL_COINS_EARNED, "Video", amount);
}
// Sends the running total, not 1, so grant must raise the count first: the tenth video reports 10.
void videosWatched(const std::string& type) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::TOTAL_VIDEOS_WATCHED, type,
                                    GameConstants::totalVideosWatched());
}
}  // namespace

// Amounts are read from the store settings at each call, and three coin placements share one. Zero
// means no fixed amount here, which covers unknown names as well as RVP_EndScreenDouble, whose sum
// depends on the level.
int RewardedVideos::rewardOf(const std::string& p) {
    if (p == GameConstants::RVP_InGameMoves) return StoreConstants::Rewarded_Moves();
    if (p == GameConstants::RVP_StoreCoins) return StoreConstants::CoinPack_Free();
    if (p == GameConstants::RVP_StoreMoves) return StoreConstants::MovePack_Free();
    if (p == GameConstants::RVP_InGameCoins || p == GameConstants::RVP_ChapterSelection ||
        p == GameConstants::RVP_StoryModeCoins)
        return StoreConstants::Rewarded_Coins();
    return 0;
}

void RewardedVideos::grant(const std::string& p) {
    // A watched video restarts the wait, so an interstitial does not follow right behind it.
    OrriAdHelper::interstitialTimer = 0;
    GameConstants::totalVideosWatched.set(engine::saturatingAdd(GameConstants::totalVideosWatched(), 1));
    services::GameServicesHelper::UnlockAchievements(services::AchievementConstants::AVID_OBSERVER);
    // Read once, so that credit, log and events agree on the number.
    const int amount = rewardOf(p);
    engine::Log::info("rewarded video: reward for placement \"" + p + "\"" +
                      (amount ? ": " + std::to_string(amount) : std::string()));

    // No credit is made in this branch; it only runs the registered updates. With 25 coins
    // awarded, the video event reports 50 and the earned event 25, the extra half. The doubled
    // figure is taken before the updates run, the earned one afterwards, so an update that changes
    // the award affects only the latter.
    if (p == GameConstants::RVP_EndScreenDouble) {
        const int doubled = 2 * state::DynamicConstants::levelEndCoinsAwarded();
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::rewardedVideo("coins", kAvailable, doubled, "end_screen");
        coinsEarned(state::DynamicConstants::levelEndCoinsAwarded());
        videosWatched("coins");
    } else if (p == GameConstants::RVP_InGameMoves) {
        creditMoves(amount);
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::rewardedVideo("moves", kAvailable, amount, "out_of_moves_popup");
        MiscEventsScript::outOfCoinsMovesPopupAction("moves", "watch_video");
        videosWatched("moves");
    } else if (p == GameConstants::RVP_StoreCoins) {
        creditCoins(amount);
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::rewardedVideo("coins", kAvailable, amount, "store_coin");
        coinsEarned(amount);
        videosWatched("coins");
    } else if (p == GameConstants::RVP_InGameCoins) {
        creditCoins(amount);
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::rewardedVideo("coins", kAvailable, amount, "out_of_coins_popup");
        MiscEventsScript::outOfCoinsMovesPopupAction("coins", "watch_video");
        videosWatched("coins");
        coinsEarned(amount);
    } else if (p == GameConstants::RVP_ChapterSelection) {
        // Same amount and popup label as RVP_InGameCoins; only the placement given to the
        // listeners and the order of events differ.
        creditCoins(amount);
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::outOfCoinsMovesPopupAction("coins", "watch_video");
        MiscEventsScript::rewardedVideo("coins", kAvailable, amount, "out_of_coins_popup");
        coinsEarned(amount);
        videosWatched("coins");
    } else if (p == GameConstants::RVP_StoreMoves) {
        creditMoves(amount);
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::rewardedVideo("moves", kAvailable, amount, "store_move");
        videosWatched("moves");
    } else if (p == GameConstants::RVP_StoryModeCoins) {
        // The last known placement. Any other name falls out of the chain with no credit, update
        // or event, though the timer, count and achievement above have already been handled.
        creditCoins(amount);
        OrriAdHelper::runRewardListeners(p);
        MiscEventsScript::rewardedVideo("coins", kAvailable, amount, "out_of_coins_popup");
        MiscEventsScript::outOfCoinsMovesPopupAction("coins", "watch_video");
        coinsEarned(amount);
        videosWatched("coins");
    }
}

}  // namespace ads
