#pragma once
#include <optional>
#include <string>

#include "engine/SessionValues.h"
#include "state/GameStates.h"
#include "state/ProgressKey.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace state {

// The player's progress and the session. Every progress value is a key of the persistent store, read
// and written through these accessors at the moment it is needed; per-story keys are formed with the
// current story (`currentStoryNumber`) unless a story number is passed, where 0 also means the current
// story. Beside them: the session flags, the fixed story table, the built-in settings and the network
// and unlock checks.
class GameConstants {
    // The story that per-story keys mean by story 0.
    static int currentStory();
    static std::string n(int number) { return std::to_string(number); }

  public:
    static void describe(engine::TypeBuilder<GameConstants>& t);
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

    // ---- progress keys: name, type, default, stored key (see KeyTable) ----
    static inline KeyTable keys{"GameConstants", &GameConstants::currentStory};
    static inline const Key<int> currentStoryNumber{keys, "currentStoryNumber", 1};
    static inline const Key<int> currentPlayingStoryNumber{keys, "currentPlayingStoryNumber", 0};
    static inline const Key<int> currentHiddenObjectLevelNumber{keys, "currentHiddenObjectLevelNumber", 1};
    static inline const Key<std::string> currentLanguage{keys, "currentLanguage", ""};
    static inline const Key<bool> hasOverriddenLanguage{keys, "hasOverriddenLanguage", false};
    static inline const Key<int> sessionCount{keys, "sessionCount", 0};
    static inline const Key<bool> newSession{keys, "newSession", false};
    static inline const Key<bool> newSessionForUpdate{keys, "newSessionForUpdate", false};
    static inline const Key<int> ConsecutiveDay{keys, "ConsecutiveDay", 0};
    static inline const Key<int> totalGameplays{keys, "totalGameplays", 0};
    static inline const Key<int> StoriesPlayedCount{keys, "StoriesPlayedCount", 0};
    static inline const Key<int> MovesExhaustedCount{keys, "MovesExhaustedCount", 0};
    static inline const Key<int> DressPurchaseCount{keys, "DressPurchaseCount", 0};
    // The dress screen: the cheaper (left) outfit was taken; story 11's two dress choices (1 once worn).
    static inline const Key<bool> isCheap{keys, "isCheap", false};
    static inline const Key<int> DressStory11Chapter16{keys, "DressStory11Chapter16", 0};
    static inline const Key<int> DressStory11Chapter26{keys, "DressStory11Chapter26", 0};
    static inline const Key<int> DoubleCoinsCount{keys, "DoubleCoinsCount", 0};
    static inline const Key<int> UnlockResponseCount{keys, "UnlockResponseCount", 0};
    static inline const Key<int> totalVideosWatched{keys, "totalVideosWatched", 0};
    static inline const Key<int> RewardedImpressionCount{keys, "RewardedImpressionCount", 0};
    static inline const Key<int> InterstitialImpressionCount{keys, "InterstitialImpressionCount", 0};
    static inline const Key<int> InterstitialTimer{keys, "InterstitialTimer", 60};
    static inline const Key<bool> isIAPBought{keys, "isIAPBought", false};
    static inline const Key<bool> canCollectMove{keys, "canCollectMove", false};
    static inline const Key<int> offlinePlays{keys, "offlinePlays", 0};
    static inline const Key<bool> turnedOnInternet{keys, "turnedOnInternet", false};
    static inline const Key<bool> isStoryOrderFetched{keys, "isStoryOrderFetched", false};
    static inline const Key<bool> isStory9Update{keys, "isStory9Update", false, "StoryNineUpdate"};
    static inline const Key<bool> ConsentPopupShown{keys, "ConsentPopupShown", false};
    static inline const Key<bool> askLocationPermission{keys, "askLocationPermission", false};
    static inline const Key<std::string> previousname{keys, "previousname", ""};
    // Per-story keys: the stored key of story s (n(s) is its number as text; 0 means the current story).
    static inline const StoryKey<int> currentChapterNumber{
        keys, "currentChapterNumber", 1, [](int s) -> std::string {
            return s == 1 ? "currentChapterNumber" : "Story" + n(s) + "currentChapterNumber";
        }};
    static inline const StoryKey<bool> isStoryCompleted{
        keys, "isStoryCompleted", false,
        [](int s) -> std::string { return s == 1 ? "isStoryCompleted" : "isStory" + n(s) + "Completed"; }};
    static inline const StoryKey<bool> isMovesGiven{
        keys, "isMovesGiven", false, [](int s) -> std::string { return "Story" + n(s) + "isMovesGiven"; }};
    static inline const StoryKey<bool> isStoryNameGiven{
        keys, "isStoryNameGiven", false, [](int s) -> std::string { return "isStory" + n(s) + "NameGiven"; }};
    static inline const StoryKey<int> SelectedCharacter{
        keys, "SelectedCharacter", 0,
        [](int s) -> std::string { return s == 2 ? "SelectedCharacter" : "SelectedCharacter" + n(s); }};
    static inline const StoryKey<std::string> PlayerName{
        keys, "PlayerName", "",
        [](int s) -> std::string { return s == 2 ? "PlayerName" : "PlayerName" + n(s); }};
    static inline const StoryKey<std::string> LastSavedScene{
        keys, "LastSavedScene", "Scene 0", [](int s) -> std::string { return "LastSavedScene" + n(s); }};
    static inline const StoryKey<int> askedRateUsTranslationNumber{
        keys, "askedRateUsTranslationNumber", 0,
        [](int s) -> std::string { return "askedRateUsTranslationNumberfor" + n(s); }};
    static inline const StoryKey<int> askedStoryFeedbackRateUsNumber{
        keys, "askedStoryFeedbackRateUsNumber", 0,
        [](int s) -> std::string { return "askedStoryFeedbackRateUsNumber" + n(s); }};

    // ---- other per-story and per-chapter keys ----
    static bool isStoryUnlocked(int story);
    static void setStoryUnlocked(int story, bool value);
    // 0 = the chapter's move is not paid, 1 = paid, 2 = its end reward was collected.
    static int chapterState(int story, int chapter);
    static void setChapterState(int story, int chapter, int value);
    static int IsResume(int story);
    static void setIsResume(int story, int value);

    // ---- keys of the per-story and per-chapter values (0 = the current story) ----
    static std::string storyUnlockedKey(int story);
    static std::string chapterStateKey(int story, int chapter);

    // ---- session flags (process-wide, back to these values for every new engine) ----
    struct Session {
        GameStates currentGameState = GameStates::INTRO;
        bool isStoreLoaded = false;
        std::string level_source;
        bool isShowingLocationPermission = true;
        bool isPNSURLOpened = false;
        bool isExitGamePopupActive = false;
        bool isInterstitialLoaded = false;
        bool isInterstitialRequested = false;
        bool isUnlockedBuild = false;
        int hintsUsedInLevel = 0;
        int timerUsedInLevel = 0;
        int coinsUsedForHints = 0;
        int coinsUsedForTimer = 0;
    };
    static engine::SessionValues<Session> session;
    static inline GameStates& currentGameState = session.currentGameState;
    static inline bool& isStoreLoaded = session.isStoreLoaded;
    static inline std::string& level_source = session.level_source;
    static inline bool& isShowingLocationPermission = session.isShowingLocationPermission;
    static inline bool& isPNSURLOpened = session.isPNSURLOpened;
    static inline bool& isExitGamePopupActive = session.isExitGamePopupActive;
    static inline bool& isInterstitialLoaded = session.isInterstitialLoaded;
    static inline bool& isInterstitialRequested = session.isInterstitialRequested;
    static inline bool& isUnlockedBuild = session.isUnlockedBuild;
    static inline int& hintsUsedInLevel = session.hintsUsedInLevel;
    static inline int& timerUsedInLevel = session.timerUsedInLevel;
    static inline int& coinsUsedForHints = session.coinsUsedForHints;
    static inline int& coinsUsedForTimer = session.coinsUsedForTimer;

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

inline engine::SessionValues<GameConstants::Session> GameConstants::session;

}  // namespace state
