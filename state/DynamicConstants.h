#pragma once
#include <optional>
#include <string>
#include <vector>

#include "state/ProgressKey.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace state {

// Tunable economy values: one int key each in the persistent store, written by the remote configuration
// and read by every other screen; a key never written reads its built-in default.
// A tunable int key: a progress key with the field of the configuration document that retunes it (empty
// when none).
class TunableKey : public Key<int> {
  public:
    TunableKey(KeyTable& table, const char* name, int defaultValue, const char* remoteField,
               const char* stored = nullptr)
        : Key<int>(table, name, defaultValue, stored), remoteField_(remoteField) {}
    const char* remoteField() const { return remoteField_; }

  private:
    const char* remoteField_;
};

class DynamicConstants {
  public:
    static void describe(engine::TypeBuilder<DynamicConstants>& t);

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

    // ---- tunable keys: name, default, field of the configuration document, stored key (see KeyTable) ----
    static inline KeyTable keys{"DynamicConstants"};
    static inline const TunableKey firstTimeHintPrice{keys, "firstTimeHintPrice", 10,
                                                      "first_time_hint_price"};
    static inline const TunableKey hintAlreadyUsedPrice{keys, "hintAlreadyUsedPrice", 10,
                                                        "hint_already_used_price"};
    static inline const TunableKey levelEndCoinsAwarded{keys, "levelEndCoinsAwarded", 10,
                                                        "level_end_coins_awarded"};
    static inline const TunableKey CoinsAwardedAtStart{keys, "CoinsAwardedAtStart", 25,
                                                       "coins_awarded_at_start"};
    static inline const TunableKey MovesAwardedAtStart{keys, "MovesAwardedAtStart", 30,
                                                       "moves_awarded_at_start"};
    static inline const TunableKey CoinsRequiredForDialgoue{keys, "CoinsRequiredForDialgoue", 15,
                                                            "coins_required_for_dialogue"};
    static inline const TunableKey CoinsRequiredForAccessory{keys, "CoinsRequiredForAccessory", 80,
                                                             "coins_required_for_accessory"};
    static inline const TunableKey CoinsRequiredForLeftDress{keys, "CoinsRequiredForLeftDress", 25,
                                                             "coins_required_for_left_dress"};
    static inline const TunableKey CoinsRequiredForRightDress{keys, "CoinsRequiredForRightDress", 50,
                                                              "coins_required_for_right_dress"};
    static inline const TunableKey freeMovesTime{keys, "freeMovesTime", 1, "free_moves_timer"};
    static inline const TunableKey timerMovesAward{keys, "timerMovesAward", 2, "timer_moves_awarded"};
    static inline const TunableKey offlinePlaysAllowed{keys, "offlinePlaysAllowed", 4,
                                                       "offline_plays_allowed"};
    static inline const TunableKey UpdatedGameVersion{keys, "UpdatedGameVersion", 380, "game_version"};
    static inline const TunableKey CurrentGameVersion{keys, "CurrentGameVersion", 380, "", "GameVersion"};
    static inline const TunableKey ChristmasStart{keys, "ChristmasStart", 0, "christmas_start"};
    static inline const Key<bool> OnlineValuesFetched{keys, "OnlineValuesFetched", false};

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
