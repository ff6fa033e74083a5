/*
 * Reaches the game's state through the operation registry, using text names and text arguments. A
 * property is read under its bare name and written under the same name followed by " =", and
 * per-story properties have a second form ending in `ForStory` that takes the story number first.
 * The first test runs a sequence of reads and writes against one engine and then compares the
 * stored keys; the second checks that names are registered without calling them.
 */
#include <gtest/gtest.h>

#include "engine/Invoker.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/support/TestEngine.h"

namespace {
using state::Prefs;
using testing_support::TestEngine;

// Calls an operation by name; the result as text, or "error: ..." when the call is refused.
std::string call(const std::string& name, const std::vector<std::string>& args = {}) {
    // An unknown name, a refused call and a normal result all come back as text, so a step table
    // can compare any of them with one string. A setter yields an empty string.
    const engine::TextCall* op = engine::OperationRegistry::find(name);
    if (!op) return "error: no operation " + name;
    engine::Value result;
    std::string error;
    if (!(*op)(args, result, error)) return "error: " + error;
    return engine::valueToString(result);
}

TEST(OperationNames, PropertiesReadAndWriteTheStoreByName) {
    TestEngine t;
    // One call and its expected text. Steps share the engine, so the result of a step can depend
    // on the writes before it.
    struct Step {
        std::string name;
        std::vector<std::string> args;
        std::string result;
    };
    // Order matters here. Chapter 7 is written while story 1 is current; after the switch to story
    // 3 the chapter reads 1, and story 1 still answers 7. Story number 0 means the current story,
    // hence TG. A chapter without a hidden object level gives "0" as text. Setting the moves to 0
    // also raises `MovesExhaustedCount` to 1. The named price of story 6 has a default of 50, but
    // the lookup by story number gives 0 until a price is stored, then 70. Argument positions in
    // error texts count from 1.
    const std::vector<Step> steps = {
        {"GameConstants.currentStoryNumber", {}, "1"},
        {"GameConstants.currentChapterNumber =", {"7"}, ""},
        {"GameConstants.currentStoryNumber =", {"3"}, ""},
        {"GameConstants.currentChapterNumber", {}, "1"},
        {"GameConstants.currentChapterNumberForStory", {"1"}, "7"},
        {"GameConstants.PlayerNameForStory =", {"2", "Ava"}, ""},
        {"GameConstants.isStoryCompleted =", {"true"}, ""},
        {"GameConstants.isStoryCompleted", {}, "true"},
        {"GameConstants.getStoryName", {"0"}, "TG"},
        {"GameConstants.getSceneName", {}, "Story3Scene"},
        {"GameConstants.totalChaptersInStoryForStory", {"9"}, "52"},
        {"GameConstants.hiddenObjectLevel", {"3", "22"}, "17"},
        {"GameConstants.hiddenObjectLevel", {"3", "21"}, "0"},
        {"GameConstants.checkIfStoryUnlocked", {"2"}, "true"},
        {"GameConstants.isNetConnected", {}, "true"},
        {"GameConstants.currentGameState =", {"4"}, ""},
        {"GameConstants.currentGameState", {}, "4"},
        {"GameConstants.level_source =", {"replay_pause"}, ""},
        {"GameConstants.level_source", {}, "replay_pause"},
        {"GameConstants.RVP_StoreCoins", {}, "coins_store"},
        {"AssetBundleConstants.isInAssetBundle", {"6"}, "true"},
        {"StoreConstants.totalAvailableHints", {}, "5"},
        {"StoreConstants.totalMoves =", {"0"}, ""},
        {"GameConstants.MovesExhaustedCount", {}, "1"},
        {"StoreConstants.showCoinScreen =", {"false"}, ""},
        {"StoreConstants.showCoinScreen", {}, "false"},
        {"DynamicConstants.CoinsForUnlockingStory6", {}, "50"},
        {"DynamicConstants.CoinsForUnlockingStory", {"6"}, "0"},
        {"DynamicConstants.CoinsForUnlockingStory6 =", {"70"}, ""},
        {"DynamicConstants.CoinsForUnlockingStory", {"6"}, "70"},
        {"DynamicConstants.defaultMovesGivenForUnlockingStory", {"2"}, "0"},
        {"DynamicConstants.CurrentGameVersion", {}, "380"},
        {"DynamicConstants.OnlineValuesFetched =", {"1"}, ""},
        {"Prefs.getInt", {"OnlineValuesFetched"}, "1"},
        {"GameConstants.currentStoryNumber =", {"three"}, "error: argument 1 (\"three\") has the wrong type"},
        {"GameConstants.getStoryName", {}, "error: expects 1 argument(s), got 0"},
    };
    // `EXPECT_EQ` lets the sequence go on after a mismatch, so one failing write can make later
    // reads fail too; the first reported name is the one to look at.
    for (const Step& s : steps) EXPECT_EQ(call(s.name, s.args), s.result) << s.name;
    // Story 1 keeps its chapter under the bare key, so the 7 written before the switch to story 3
    // is found here.
    EXPECT_EQ(Prefs::getInt("currentChapterNumber"), 7);
    // For the player name it is story 2 that uses the bare key.
    EXPECT_EQ(Prefs::getString("PlayerName"), "Ava");
    // The flag was written without a story number while story 3 was current, so the key carries a
    // 3.
    EXPECT_TRUE(Prefs::getBool("isStory3Completed"));
    // The state is passed as the number 4, so the order of the enum values is part of what callers
    // by name depend on. Inserting a state before `STORY_MODE` would change its meaning.
    EXPECT_EQ(state::GameConstants::currentGameState, state::GameStates::STORY_MODE);
}

// This checks registration alone, so a renamed or dropped property shows up even where no other
// test uses it. Scripts that refer to a property by text would otherwise fail only when they run.
TEST(OperationNames, EveryPropertyHasAGetterAndASetter) {
    TestEngine t;
    // The list mixes stored values with plain session variables such as `isStoreLoaded`; both
    // kinds are reached by the same naming rule. A new property has to be added here by hand to be
    // covered.
    const std::vector<std::string> properties = {
        "GameConstants.currentPlayingStoryNumber",
        "GameConstants.isMovesGiven",
        "GameConstants.isStoryNameGiven",
        "GameConstants.SelectedCharacter",
        "GameConstants.LastSavedScene",
        "GameConstants.askedRateUsTranslationNumber",
        "GameConstants.askedStoryFeedbackRateUsNumber",
        "GameConstants.currentHiddenObjectLevelNumber",
        "GameConstants.currentLanguage",
        "GameConstants.hasOverriddenLanguage",
        "GameConstants.sessionCount",
        "GameConstants.newSession",
        "GameConstants.newSessionForUpdate",
        "GameConstants.ConsecutiveDay",
        "GameConstants.totalGameplays",
        "GameConstants.StoriesPlayedCount",
        "GameConstants.DressPurchaseCount",
        "GameConstants.DoubleCoinsCount",
        "GameConstants.UnlockResponseCount",
        "GameConstants.totalVideosWatched",
        "GameConstants.RewardedImpressionCount",
        "GameConstants.InterstitialImpressionCount",
        "GameConstants.InterstitialTimer",
        "GameConstants.isIAPBought",
        "GameConstants.canCollectMove",
        "GameConstants.offlinePlays",
        "GameConstants.turnedOnInternet",
        "GameConstants.isStoryOrderFetched",
        "GameConstants.isStory9Update",
        "GameConstants.ConsentPopupShown",
        "GameConstants.askLocationPermission",
        "GameConstants.isStoreLoaded",
        "GameConstants.isShowingLocationPermission",
        "GameConstants.isPNSURLOpened",
        "GameConstants.isExitGamePopupActive",
        "GameConstants.isInterstitialLoaded",
        "GameConstants.isInterstitialRequested",
        "GameConstants.isUnlockedBuild",
        "GameConstants.hintsUsedInLevel",
        "GameConstants.timerUsedInLevel",
        "GameConstants.coinsUsedForHints",
        "GameConstants.coinsUsedForTimer",
        "StoreConstants.totalCoins",
        "StoreConstants.earnedCoins",
        "StoreConstants.boughtCoins",
        "StoreConstants.CoinPack_Free",
        "StoreConstants.CoinPack_3",
        "StoreConstants.MovePack_Free",
        "StoreConstants.MovePack_3",
        "StoreConstants.Rewarded_Moves",
        "StoreConstants.Rewarded_Coins",
        "StoreConstants.CoinPack_1_Count",
        "StoreConstants.MovePack_3_Count",
        "DynamicConstants.firstTimeHintPrice",
        "DynamicConstants.hintAlreadyUsedPrice",
        "DynamicConstants.levelEndCoinsAwarded",
        "DynamicConstants.CoinsAwardedAtStart",
        "DynamicConstants.MovesAwardedAtStart",
        "DynamicConstants.CoinsRequiredForDialgoue",
        "DynamicConstants.CoinsRequiredForAccessory",
        "DynamicConstants.CoinsRequiredForLeftDress",
        "DynamicConstants.CoinsRequiredForRightDress",
        "DynamicConstants.freeMovesTime",
        "DynamicConstants.timerMovesAward",
        "DynamicConstants.offlinePlaysAllowed",
        "DynamicConstants.UpdatedGameVersion",
        "DynamicConstants.ChristmasStart",
        "DynamicConstants.MovesGivenForUnlockingStory14",
    };
    for (const std::string& p : properties) {
        EXPECT_NE(engine::OperationRegistry::find(p), nullptr) << p;
        // The setter's name contains a space before the equals sign, and the lookup needs exactly
        // that spelling.
        EXPECT_NE(engine::OperationRegistry::find(p + " ="), nullptr) << p;
    }
}

}  // namespace
