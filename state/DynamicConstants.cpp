/*
 * Holds the built-in unlock prices and move gifts per story and lets values stored in Prefs
 * override them. The same stored keys are reached in two ways: by story number through the getters
 * and setters, and by key name through the list of tunables, which also takes in the tunable
 * entries of the key table. Story numbers start at 1 and the tables at 0, so inTable guards the
 * access by story number.
 */
#include "state/DynamicConstants.h"

#include <array>

#include "engine/TypeRegistry.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace state {
namespace {

// Entry n - 1 belongs to story n: story 2 is 0 and stories 6 to 9 are 50. If the story count grows
// without new entries here, the added stories silently get 0; if it shrinks below the listed
// entries, the build fails.
constexpr std::array<int, GameConstants::totalNumberOfStories> kUnlockPrices = {30, 0,  30, 30, 30, 50, 50,
                                                                                50, 50, 30, 30, 30, 30, 30};
constexpr std::array<int, GameConstants::totalNumberOfStories> kMovesGifts = {15, 0,  15, 15, 15, 15, 15,
                                                                              15, 15, 15, 15, 15, 15, 15};

bool inTable(int story) { return story >= 1 && story <= GameConstants::totalNumberOfStories; }

}  // namespace

const std::vector<DynamicConstants::Tunable>& DynamicConstants::tunables() {
    // Built once, on the first call. A key added to the table after that call would not appear in
    // the list.
    static const std::vector<Tunable> list = [] {
        std::vector<Tunable> t;
        // The key table may hold other kinds of keys; the cast yields null for those and they are
        // left out.
        for (const ProgressKeyBase* key : keys.keys())
            if (auto* tunable = dynamic_cast<const TunableKey*>(key))
                t.push_back({tunable->key(), tunable->defaultValue(), tunable->remoteField()});
        for (int n = 1; n <= GameConstants::totalNumberOfStories; ++n) {
            std::string s = std::to_string(n);
            // The key text is spelled out here and again in coinsForUnlockingStoryKey and
            // movesGivenForUnlockingStoryKey. They must stay identical, or a value stored under
            // one would not be found under the other.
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

// A stored value wins, even for a key that is not in the tunables list. Empty comes back only when
// the key is neither stored nor listed.
std::optional<int> DynamicConstants::valueForKey(const std::string& key) {
    if (Prefs::hasKey(key)) return Prefs::getInt(key, defaultForKey(key).value_or(0));
    return defaultForKey(key);
}

std::string DynamicConstants::coinsForUnlockingStoryKey(int story) {
    return "CoinsForUnlockingStory" + std::to_string(story);
}
std::string DynamicConstants::movesGivenForUnlockingStoryKey(int story) {
    return "MovesGivenForUnlockingStory" + std::to_string(story);
}

// With nothing stored, story 6 gives 50 from the table, whereas CoinsForUnlockingStory(6) gives 0.
int DynamicConstants::storyUnlockPrice(int story) {
    if (!inTable(story)) return 0;
    return Prefs::getInt(coinsForUnlockingStoryKey(story), kUnlockPrices[story - 1]);
}
// A story outside the table is ignored without a message, so no stray key is written.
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

// Reads the stored value alone, with 0 in place of the table's default; the moves counterpart
// below does the same.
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

namespace state {

void DynamicConstants::describe(engine::TypeBuilder<DynamicConstants>& t) {
    t.name("DynamicConstants");
    // The per-story prices and gifts as properties of their own: "DynamicConstants.CoinsForUnlockingStory3".
    for (int n = 1; n <= GameConstants::totalNumberOfStories; ++n) {
        const std::string s = std::to_string(n);
        // The lambdas capture n by value because they are kept beyond the loop. Reading goes
        // through storyUnlockPrice, so a property shows the table's default while nothing is
        // stored, unlike the operation of the same base name registered below.
        t.property(
            "CoinsForUnlockingStory" + s, [n] { return storyUnlockPrice(n); },
            [n](int v) { setStoryUnlockPrice(n, v); });
        t.property(
            "MovesGivenForUnlockingStory" + s, [n] { return storyMovesGift(n); },
            [n](int v) { setStoryMovesGift(n, v); });
    }
    t.op("CoinsForUnlockingStory", &CoinsForUnlockingStory);
    t.op("MovesGivenForUnlockingStory", &MovesGivenForUnlockingStory);
    t.op("defaultCoinsForUnlockingStory", &defaultCoinsForUnlockingStory);
    t.op("defaultMovesGivenForUnlockingStory", &defaultMovesGivenForUnlockingStory);
}
static const engine::TypeRegistrar<DynamicConstants> registrar;

}  // namespace state
