#pragma once
#include <optional>
#include <string>

#include "state/GameStates.h"

namespace state {

// The player's progress and the session. Every progress value is a key of the persistent store, read
// and written through these accessors at the moment it is needed; per-story keys are formed with the
// current story (`currentStoryNumber`) unless a story number is passed, where 0 also means the current
// story. Beside them: the session flags, the fixed story table, the built-in settings and the network
// and unlock checks.
class GameConstants {
  public:
    static constexpr int totalNumberOfStories = 14;

    // ---- story table (0 = the current story; numbers outside 1..14 give "" and 30 chapters) ----
    static std::string getStoryName(int story = 0);
    static std::string getFullStoryName(int story = 0);
    static std::string getGenre(int story = 0);
    // Analytics identifier of a story ("crazy_teen_life" for story 1).
    static std::string getStoryAnalyticsName(int story = 0);
    static std::string getSceneName();
    static std::string getSceneName(int story);
    static int totalChaptersInStory();
    static int totalChaptersInStory(int story);

    // ---- hidden-object chapters ----
    // Chapter counted as a hidden-object chapter by the analytics (current story and chapter).
    static bool isHiddenObject();
    static bool isHiddenObject(int story, int chapter);
    // The hidden-object level (1..24) that starting chapter `chapter` of story `story` plays, if any.
    static std::optional<int> hiddenObjectLevel(int story, int chapter);

    // ---- operations ----
    // A story whose unlock price is 0 (or was never stored) is marked unlocked; returns the unlock flag.
    static bool checkIfStoryUnlocked(int story);
    // True when any network is reachable; otherwise shows the native no-connection alert.
    static bool isNetConnected();

    // ---- progress properties ----
    static int currentStoryNumber();
    static void setCurrentStoryNumber(int value);
    static int currentPlayingStoryNumber();
    static void setCurrentPlayingStoryNumber(int value);

    static int currentChapterNumber();
    static int currentChapterNumber(int story);
    static void setCurrentChapterNumber(int value);
    static void setCurrentChapterNumber(int story, int value);
    static bool isStoryCompleted();
    static bool isStoryCompleted(int story);
    static void setIsStoryCompleted(bool value);
    static void setIsStoryCompleted(int story, bool value);
    static bool isMovesGiven();
    static bool isMovesGiven(int story);
    static void setIsMovesGiven(bool value);
    static void setIsMovesGiven(int story, bool value);
    static bool isStoryNameGiven();
    static bool isStoryNameGiven(int story);
    static void setIsStoryNameGiven(bool value);
    static void setIsStoryNameGiven(int story, bool value);
    static int SelectedCharacter();
    static int SelectedCharacter(int story);
    static void setSelectedCharacter(int value);
    static void setSelectedCharacter(int story, int value);
    static std::string PlayerName();
    static std::string PlayerName(int story);
    static void setPlayerName(const std::string& value);
    static void setPlayerName(int story, const std::string& value);
    static std::string LastSavedScene();
    static std::string LastSavedScene(int story);
    static void setLastSavedScene(const std::string& value);
    static void setLastSavedScene(int story, const std::string& value);
    static int askedRateUsTranslationNumber();
    static int askedRateUsTranslationNumber(int story);
    static void setAskedRateUsTranslationNumber(int value);
    static void setAskedRateUsTranslationNumber(int story, int value);
    static int askedStoryFeedbackRateUsNumber();
    static int askedStoryFeedbackRateUsNumber(int story);
    static void setAskedStoryFeedbackRateUsNumber(int value);
    static void setAskedStoryFeedbackRateUsNumber(int story, int value);

    static int currentHiddenObjectLevelNumber();
    static void setCurrentHiddenObjectLevelNumber(int value);
    static std::string currentLanguage();
    static void setCurrentLanguage(const std::string& value);
    static bool hasOverriddenLanguage();
    static void setHasOverriddenLanguage(bool value);
    static int sessionCount();
    static void setSessionCount(int value);
    static bool newSession();
    static void setNewSession(bool value);
    static bool newSessionForUpdate();
    static void setNewSessionForUpdate(bool value);
    static int ConsecutiveDay();
    static void setConsecutiveDay(int value);
    static int totalGameplays();
    static void setTotalGameplays(int value);
    static int StoriesPlayedCount();
    static void setStoriesPlayedCount(int value);
    static int MovesExhaustedCount();
    static void setMovesExhaustedCount(int value);
    static int DressPurchaseCount();
    static void setDressPurchaseCount(int value);
    static int DoubleCoinsCount();
    static void setDoubleCoinsCount(int value);
    static int UnlockResponseCount();
    static void setUnlockResponseCount(int value);
    static int totalVideosWatched();
    static void setTotalVideosWatched(int value);
    static int RewardedImpressionCount();
    static void setRewardedImpressionCount(int value);
    static int InterstitialImpressionCount();
    static void setInterstitialImpressionCount(int value);
    static int InterstitialTimer();
    static void setInterstitialTimer(int value);
    static bool isIAPBought();
    static void setIsIAPBought(bool value);
    static bool canCollectMove();
    static void setCanCollectMove(bool value);
    static int offlinePlays();
    static void setOfflinePlays(int value);
    static bool turnedOnInternet();
    static void setTurnedOnInternet(bool value);
    static bool isStoryOrderFetched();
    static void setIsStoryOrderFetched(bool value);
    static bool isStory9Update();
    static void setIsStory9Update(bool value);
    static bool ConsentPopupShown();
    static void setConsentPopupShown(bool value);
    static bool askLocationPermission();
    static void setAskLocationPermission(bool value);

    // ---- other per-story and per-chapter keys ----
    static bool isStoryUnlocked(int story);
    static void setStoryUnlocked(int story, bool value);
    // 0 = the chapter's move is not paid, 1 = paid, 2 = its end reward was collected.
    static int chapterState(int story, int chapter);
    static void setChapterState(int story, int chapter, int value);
    static int IsResume(int story);
    static void setIsResume(int story, int value);
    static std::string previousname();
    static void setPreviousname(const std::string& value);

    // ---- keys of the per-story properties (0 = the current story) ----
    static std::string currentChapterNumberKey(int story = 0);
    static std::string isStoryCompletedKey(int story = 0);
    static std::string isMovesGivenKey(int story = 0);
    static std::string isStoryNameGivenKey(int story = 0);
    static std::string SelectedCharacterKey(int story = 0);
    static std::string PlayerNameKey(int story = 0);
    static std::string LastSavedSceneKey(int story = 0);
    static std::string askedRateUsTranslationNumberKey(int story = 0);
    static std::string askedStoryFeedbackRateUsNumberKey(int story = 0);
    static std::string storyUnlockedKey(int story);
    static std::string chapterStateKey(int story, int chapter);

    // ---- session flags (process-wide, back to these values for every new engine) ----
    static inline GameStates currentGameState = GameStates::INTRO;
    static inline bool isStoreLoaded = false;
    static inline std::string level_source;
    static inline bool isShowingLocationPermission = true;
    static inline bool isPNSURLOpened = false;
    static inline bool isExitGamePopupActive = false;
    static inline bool isInterstitialLoaded = false;
    static inline bool isInterstitialRequested = false;
    static inline bool isUnlockedBuild = false;
    static inline int hintsUsedInLevel = 0;
    static inline int timerUsedInLevel = 0;
    static inline int coinsUsedForHints = 0;
    static inline int coinsUsedForTimer = 0;
    static void resetSessionFlags();

    // ---- built-in settings (see GameSettings) ----
    static const std::string& dynamicDataLink();
    static const std::string& bannerPhoneUnitID();
    static const std::string& bannerTabletUnitID();
    static const std::string& interstitialPhoneUnitID();
    static const std::string& interstitialTabletUnitID();
    static const std::string& REWARDED_VIDEO_APPLICATION_KEY();
    static const std::string& IAP_COINPACK_1();
    static const std::string& IAP_COINPACK_2();
    static const std::string& IAP_COINPACK_3();
    static const std::string& IAP_MOVEPACK_1();
    static const std::string& IAP_MOVEPACK_2();
    static const std::string& IAP_MOVEPACK_3();

    // ---- rewarded-video placement names ----
    static inline const std::string RVP_StoreCoins = "coins_store";
    static inline const std::string RVP_StoreMoves = "moves_store";
    static inline const std::string RVP_InGameCoins = "coins_ingame";
    static inline const std::string RVP_InGameMoves = "moves_ingame";
    static inline const std::string RVP_StoryModeCoins = "storymode_coins";
    static inline const std::string RVP_EndScreenDouble = "endscreen_doublecoins";
    static inline const std::string RVP_ChapterSelection = "chapterselection_coins";

  private:
    static int storyOrCurrent(int story);
};

}  // namespace state
