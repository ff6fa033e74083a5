/*
 * Checks the tunable numbers of the game, which are read from Prefs and fall back to built-in
 * defaults. Each test runs against its own TestEngine, writes through DynamicConstants or Prefs,
 * and reads through the other to prove that both use the same stored key. The per-story prices and
 * gifts have two kinds of lookup, one that falls back to the story table and one that reads zero
 * until something is stored.
 */
#include <gtest/gtest.h>

#include <functional>

#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/support/TestEngine.h"

namespace {
using state::DynamicConstants;
using state::Prefs;
using testing_support::TestEngine;

// The built-in values of the tunables (the stored key comes from the key table).
struct TunableRow {
    // A reference to the shared key object, so a write made through a row changes the real
    // tunable.
    const state::TunableKey& key;
    int defaultValue;
};

const std::vector<TunableRow>& rows() {
    static const std::vector<TunableRow> r = {
        {DynamicConstants::firstTimeHintPrice, 10},
        {DynamicConstants::hintAlreadyUsedPrice, 10},
        {DynamicConstants::levelEndCoinsAwarded, 10},
        {DynamicConstants::CoinsAwardedAtStart, 25},
        {DynamicConstants::MovesAwardedAtStart, 30},
        {DynamicConstants::CoinsRequiredForDialgoue, 15},
        {DynamicConstants::CoinsRequiredForAccessory, 80},
        {DynamicConstants::CoinsRequiredForLeftDress, 25},
        {DynamicConstants::CoinsRequiredForRightDress, 50},
        {DynamicConstants::freeMovesTime, 1},
        {DynamicConstants::timerMovesAward, 2},
        {DynamicConstants::offlinePlaysAllowed, 4},
        {DynamicConstants::UpdatedGameVersion, 380},
        {DynamicConstants::CurrentGameVersion, 380},
        {DynamicConstants::ChristmasStart, 0},
    };
    return r;
}

TEST(Tunables, NeverWrittenKeysReadTheirBuiltInDefaultsAndWritesGoToTheirKeys) {
    TestEngine t;
    for (const auto& r : rows()) {
        SCOPED_TRACE(r.key.name());
        EXPECT_EQ(r.key(), r.defaultValue);
        EXPECT_EQ(DynamicConstants::defaultForKey(r.key.key()), r.defaultValue);
        // Adding 7 makes the stored value differ from the default, 10 becoming 17 for instance, so
        // the reads below cannot pass by falling back.
        r.key.set(r.defaultValue + 7);
        EXPECT_EQ(Prefs::getInt(r.key.key()), r.defaultValue + 7);
        EXPECT_EQ(r.key(), r.defaultValue + 7);
        EXPECT_EQ(DynamicConstants::valueForKey(r.key.key()), r.defaultValue + 7);
    }
    // The stored key may differ from the member's name, so renaming the member must not change
    // where the value is kept.
    EXPECT_EQ(DynamicConstants::CurrentGameVersion.key(), "GameVersion");
    EXPECT_FALSE(DynamicConstants::OnlineValuesFetched());
    DynamicConstants::OnlineValuesFetched.set(true);
    EXPECT_EQ(Prefs::getInt("OnlineValuesFetched"), 1);
    // nullopt means that the key is no tunable, which a plain 0 could not express because
    // ChristmasStart has 0 as its real default.
    EXPECT_EQ(DynamicConstants::defaultForKey("totalCoins"), std::nullopt);
    EXPECT_EQ(DynamicConstants::valueForKey("NoSuchKey"), std::nullopt);
}

TEST(Tunables, TheStoryTableGivesTheBuiltInUnlockPricesAndMoveGifts) {
    // Stories count from 1 and the arrays from 0, so story 2 is the one with price 0 and gift 0.
    const int prices[] = {30, 0, 30, 30, 30, 50, 50, 50, 50, 30, 30, 30, 30, 30};
    const int gifts[] = {15, 0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    TestEngine t;
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(DynamicConstants::defaultCoinsForUnlockingStory(n), prices[n - 1]);
        EXPECT_EQ(DynamicConstants::defaultMovesGivenForUnlockingStory(n), gifts[n - 1]);
        // Nothing has been stored here, so these two lookups must fall back to the table.
        EXPECT_EQ(DynamicConstants::storyUnlockPrice(n), prices[n - 1]);
        EXPECT_EQ(DynamicConstants::storyMovesGift(n), gifts[n - 1]);
        EXPECT_EQ(DynamicConstants::defaultForKey("CoinsForUnlockingStory" + std::to_string(n)),
                  prices[n - 1]);
        EXPECT_EQ(DynamicConstants::defaultForKey("MovesGivenForUnlockingStory" + std::to_string(n)),
                  gifts[n - 1]);
    }
    for (int n : {0, 15, -1}) {
        EXPECT_EQ(DynamicConstants::defaultCoinsForUnlockingStory(n), 0);
        EXPECT_EQ(DynamicConstants::storyUnlockPrice(n), 0);
    }
}

TEST(Tunables, TheGenericStoryLookupsReadZeroUntilStoredAndOutsideTheTable) {
    struct Case {
        int story;
        int stored;  // -1: nothing stored
        int coins;
    };
    // Story 5 reads 0 while nothing is stored, although its table price is 30. Stories 15 and 0
    // lie outside 1 to 14, so even a stored 99 reads as 0.
    for (Case c : {Case{5, -1, 0}, Case{5, 500, 500}, Case{14, 30, 30}, Case{15, 99, 0}, Case{0, 99, 0}}) {
        SCOPED_TRACE(c.story);
        // A new engine for each case keeps the value stored for one from reaching the next.
        TestEngine fresh;
        if (c.stored >= 0) {
            Prefs::setInt("CoinsForUnlockingStory" + std::to_string(c.story), c.stored);
            Prefs::setInt("MovesGivenForUnlockingStory" + std::to_string(c.story), c.stored);
        }
        EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(c.story), c.coins);
        EXPECT_EQ(DynamicConstants::MovesGivenForUnlockingStory(c.story), c.coins);
    }
}

TEST(Tunables, PerStoryWritesTargetTheirStorysKeyOnly) {
    TestEngine t;
    DynamicConstants::setStoryUnlockPrice(12, 70);
    DynamicConstants::setStoryMovesGift(12, 4);
    DynamicConstants::setStoryUnlockPrice(15, 70);  // outside the table: not written
    EXPECT_EQ(Prefs::getInt("CoinsForUnlockingStory12"), 70);
    EXPECT_EQ(Prefs::getInt("MovesGivenForUnlockingStory12"), 4);
    EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(12), 70);
    EXPECT_EQ(DynamicConstants::storyUnlockPrice(1), 30);
    EXPECT_FALSE(Prefs::hasKey("CoinsForUnlockingStory15"));
    // Two entries are the two writes for story 12; the rejected write and the reads above must add
    // none.
    EXPECT_EQ(t->store().size(), 2u);
}

}  // namespace
