#include "state/DynamicConstants.h"

#include <array>

#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace state {
namespace {

constexpr std::array<int, GameConstants::totalNumberOfStories> kUnlockPrices = {30, 0,  30, 30, 30, 50, 50,
                                                                                50, 50, 30, 30, 30, 30, 30};
constexpr std::array<int, GameConstants::totalNumberOfStories> kMovesGifts = {15, 0,  15, 15, 15, 15, 15,
                                                                              15, 15, 15, 15, 15, 15, 15};

bool inTable(int story) { return story >= 1 && story <= GameConstants::totalNumberOfStories; }

}  // namespace

const std::vector<DynamicConstants::Tunable>& DynamicConstants::tunables() {
    static const std::vector<Tunable> list = [] {
        std::vector<Tunable> t = {
            {"firstTimeHintPrice", 10, "first_time_hint_price"},
            {"hintAlreadyUsedPrice", 10, "hint_already_used_price"},
            {"levelEndCoinsAwarded", 10, "level_end_coins_awarded"},
            {"CoinsAwardedAtStart", 25, "coins_awarded_at_start"},
            {"MovesAwardedAtStart", 30, "moves_awarded_at_start"},
            {"CoinsRequiredForDialgoue", 15, "coins_required_for_dialogue"},
            {"CoinsRequiredForAccessory", 80, "coins_required_for_accessory"},
            {"CoinsRequiredForLeftDress", 25, "coins_required_for_left_dress"},
            {"CoinsRequiredForRightDress", 50, "coins_required_for_right_dress"},
            {"freeMovesTime", 1, "free_moves_timer"},
            {"timerMovesAward", 2, "timer_moves_awarded"},
            {"offlinePlaysAllowed", 4, "offline_plays_allowed"},
            {"UpdatedGameVersion", 380, "game_version"},
            {"GameVersion", 380, ""},
            {"ChristmasStart", 0, "christmas_start"},
        };
        for (int n = 1; n <= GameConstants::totalNumberOfStories; ++n) {
            std::string s = std::to_string(n);
            t.push_back(
                {"CoinsForUnlockingStory" + s, kUnlockPrices[n - 1], "coins_for_unlocking_story" + s});
            t.push_back({"MovesGivenForUnlockingStory" + s, kMovesGifts[n - 1],
                         "moves_given_for_unlocking_story" + s});
        }
        return t;
    }();
    return list;
}

std::optional<int> DynamicConstants::defaultForKey(const std::string& key) {
    for (const auto& t : tunables())
        if (t.key == key) return t.defaultValue;
    return std::nullopt;
}

std::optional<int> DynamicConstants::valueForKey(const std::string& key) {
    if (Prefs::hasKey(key)) return Prefs::getInt(key, defaultForKey(key).value_or(0));
    return defaultForKey(key);
}

#define STARLING_TUNABLE(name, setter, key, def)                     \
    int DynamicConstants::name() { return Prefs::getInt(key, def); } \
    void DynamicConstants::setter(int value) { Prefs::setInt(key, value); }

STARLING_TUNABLE(firstTimeHintPrice, setFirstTimeHintPrice, "firstTimeHintPrice", 10)
STARLING_TUNABLE(hintAlreadyUsedPrice, setHintAlreadyUsedPrice, "hintAlreadyUsedPrice", 10)
STARLING_TUNABLE(levelEndCoinsAwarded, setLevelEndCoinsAwarded, "levelEndCoinsAwarded", 10)
STARLING_TUNABLE(CoinsAwardedAtStart, setCoinsAwardedAtStart, "CoinsAwardedAtStart", 25)
STARLING_TUNABLE(MovesAwardedAtStart, setMovesAwardedAtStart, "MovesAwardedAtStart", 30)
STARLING_TUNABLE(CoinsRequiredForDialgoue, setCoinsRequiredForDialgoue, "CoinsRequiredForDialgoue", 15)
STARLING_TUNABLE(CoinsRequiredForAccessory, setCoinsRequiredForAccessory, "CoinsRequiredForAccessory", 80)
STARLING_TUNABLE(CoinsRequiredForLeftDress, setCoinsRequiredForLeftDress, "CoinsRequiredForLeftDress", 25)
STARLING_TUNABLE(CoinsRequiredForRightDress, setCoinsRequiredForRightDress, "CoinsRequiredForRightDress", 50)
STARLING_TUNABLE(freeMovesTime, setFreeMovesTime, "freeMovesTime", 1)
STARLING_TUNABLE(timerMovesAward, setTimerMovesAward, "timerMovesAward", 2)
STARLING_TUNABLE(offlinePlaysAllowed, setOfflinePlaysAllowed, "offlinePlaysAllowed", 4)
STARLING_TUNABLE(UpdatedGameVersion, setUpdatedGameVersion, "UpdatedGameVersion", 380)
STARLING_TUNABLE(CurrentGameVersion, setCurrentGameVersion, "GameVersion", 380)
STARLING_TUNABLE(ChristmasStart, setChristmasStart, "ChristmasStart", 0)

#undef STARLING_TUNABLE

bool DynamicConstants::OnlineValuesFetched() { return Prefs::getBool("OnlineValuesFetched", false); }
void DynamicConstants::setOnlineValuesFetched(bool value) { Prefs::setBool("OnlineValuesFetched", value); }

std::string DynamicConstants::coinsForUnlockingStoryKey(int story) {
    return "CoinsForUnlockingStory" + std::to_string(story);
}
std::string DynamicConstants::movesGivenForUnlockingStoryKey(int story) {
    return "MovesGivenForUnlockingStory" + std::to_string(story);
}

int DynamicConstants::storyUnlockPrice(int story) {
    if (!inTable(story)) return 0;
    return Prefs::getInt(coinsForUnlockingStoryKey(story), kUnlockPrices[story - 1]);
}
void DynamicConstants::setStoryUnlockPrice(int story, int value) {
    if (inTable(story)) Prefs::setInt(coinsForUnlockingStoryKey(story), value);
}
int DynamicConstants::storyMovesGift(int story) {
    if (!inTable(story)) return 0;
    return Prefs::getInt(movesGivenForUnlockingStoryKey(story), kMovesGifts[story - 1]);
}
void DynamicConstants::setStoryMovesGift(int story, int value) {
    if (inTable(story)) Prefs::setInt(movesGivenForUnlockingStoryKey(story), value);
}

int DynamicConstants::CoinsForUnlockingStory(int story) {
    return inTable(story) ? Prefs::getInt(coinsForUnlockingStoryKey(story), 0) : 0;
}
int DynamicConstants::MovesGivenForUnlockingStory(int story) {
    return inTable(story) ? Prefs::getInt(movesGivenForUnlockingStoryKey(story), 0) : 0;
}

int DynamicConstants::defaultCoinsForUnlockingStory(int story) {
    return inTable(story) ? kUnlockPrices[story - 1] : 0;
}
int DynamicConstants::defaultMovesGivenForUnlockingStory(int story) {
    return inTable(story) ? kMovesGifts[story - 1] : 0;
}

}  // namespace state
