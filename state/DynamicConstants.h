#pragma once
#include <optional>
#include <string>
#include <vector>

namespace state {

// Tunable economy values: one int key each in the persistent store, written by the remote configuration
// and read by every other screen; a key never written reads its built-in default.
class DynamicConstants {
  public:
    struct Tunable {
        std::string key;
        int defaultValue;
        std::string remoteField;  // field of the configuration document; empty when none
    };
    // Every tunable int key with its built-in default, the per-story prices and gifts included.
    static const std::vector<Tunable>& tunables();
    // The built-in default of the tunable stored under key; nullopt for a key that is not a tunable.
    static std::optional<int> defaultForKey(const std::string& key);
    // The stored value of a tunable key, or its built-in default when never stored; nullopt for a key that
    // is neither stored nor a tunable.
    static std::optional<int> valueForKey(const std::string& key);

    static int firstTimeHintPrice();
    static void setFirstTimeHintPrice(int value);
    static int hintAlreadyUsedPrice();
    static void setHintAlreadyUsedPrice(int value);
    static int levelEndCoinsAwarded();
    static void setLevelEndCoinsAwarded(int value);
    static int CoinsAwardedAtStart();
    static void setCoinsAwardedAtStart(int value);
    static int MovesAwardedAtStart();
    static void setMovesAwardedAtStart(int value);
    static int CoinsRequiredForDialgoue();
    static void setCoinsRequiredForDialgoue(int value);
    static int CoinsRequiredForAccessory();
    static void setCoinsRequiredForAccessory(int value);
    static int CoinsRequiredForLeftDress();
    static void setCoinsRequiredForLeftDress(int value);
    static int CoinsRequiredForRightDress();
    static void setCoinsRequiredForRightDress(int value);
    static int freeMovesTime();
    static void setFreeMovesTime(int value);
    static int timerMovesAward();
    static void setTimerMovesAward(int value);
    static int offlinePlaysAllowed();
    static void setOfflinePlaysAllowed(int value);
    static int UpdatedGameVersion();
    static void setUpdatedGameVersion(int value);
    static int CurrentGameVersion();
    static void setCurrentGameVersion(int value);
    static int ChristmasStart();
    static void setChristmasStart(int value);
    static bool OnlineValuesFetched();
    static void setOnlineValuesFetched(bool value);

    // The per-story properties CoinsForUnlockingStory1..14 and MovesGivenForUnlockingStory1..14: the
    // stored value with the story table's default. Numbers outside 1..14 read 0 and are not written.
    static int storyUnlockPrice(int story);
    static void setStoryUnlockPrice(int story, int value);
    static int storyMovesGift(int story);
    static void setStoryMovesGift(int story, int value);

    // The generic lookups: the stored value with default 0, and 0 for numbers outside 1..14.
    static int CoinsForUnlockingStory(int story);
    static int MovesGivenForUnlockingStory(int story);

    // The story table of built-in values (0 outside 1..14).
    static int defaultCoinsForUnlockingStory(int story);
    static int defaultMovesGivenForUnlockingStory(int story);

    static std::string coinsForUnlockingStoryKey(int story);
    static std::string movesGivenForUnlockingStoryKey(int story);
};

}  // namespace state
