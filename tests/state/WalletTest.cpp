/*
 * Checks the player's balances, pack sizes and purchase counts, which StoreConstants keeps in
 * Prefs. Writing coins, hints or moves also sends a "ValueUpdate" message, while the other values
 * tested are stored silently. A write that leaves no moves first raises the exhaustion count and
 * reports it to analytics, then announces the balance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace {
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using testing_support::describeRecords;
using testing_support::TestEngine;

using Update = std::pair<std::string, int>;

// Records every "ValueUpdate" of the running engine.
struct UpdateRecorder {
    // Declared before the subscription so that it is constructed first and destroyed last; the
    // callback appends to it.
    std::vector<Update> seen;
    engine::Subscription listening;
    // The callback holds this object's address, so a recorder must stay where it was built. It
    // records only messages sent after its construction, so tests create it before their first
    // write.
    explicit UpdateRecorder(TestEngine& t)
        : listening(t->messenger().addListener<std::string, int>(
              "ValueUpdate", [this](std::string kind, int v) { seen.emplace_back(kind, v); })) {}
};

TEST(Wallet, AFreshInstallHasFiveHintsAndNoCoinsOrMovesAndTheBuiltInPacks) {
    TestEngine t;
    // The wallet's built-in values (names and stored keys come from the key table).
    struct Row {
        const state::Key<int>& key;
        int expected;
    };
    const std::vector<Row> rows = {
        {StoreConstants::totalCoins, 0},          {StoreConstants::totalMoves, 0},
        {StoreConstants::totalAvailableHints, 5}, {StoreConstants::earnedCoins, 0},
        {StoreConstants::boughtCoins, 0},         {StoreConstants::CoinPack_Free, 50},
        {StoreConstants::CoinPack_1, 500},        {StoreConstants::CoinPack_2, 2500},
        {StoreConstants::CoinPack_3, 10000},      {StoreConstants::MovePack_Free, 5},
        {StoreConstants::MovePack_1, 25},         {StoreConstants::MovePack_2, 100},
        {StoreConstants::MovePack_3, 300},        {StoreConstants::Rewarded_Moves, 5},
        {StoreConstants::Rewarded_Coins, 50},     {StoreConstants::CoinPack_1_Count, 0},
        {StoreConstants::CoinPack_3_Count, 0},    {StoreConstants::MovePack_2_Count, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(r.key(), r.expected) << r.key.name();
    // Pack sizes are stored values like the balances, so 3000 can take the place of the built-in
    // 2500.
    StoreConstants::CoinPack_2.set(3000);
    StoreConstants::MovePack_3_Count.set(2);
    EXPECT_EQ(Prefs::getInt("CoinPack_2"), 3000);
    EXPECT_EQ(Prefs::getInt("MovePack_3_Count"), 2);
}

TEST(Wallet, WritingABalanceAnnouncesIt) {
    TestEngine t;
    UpdateRecorder rec(t);
    StoreConstants::totalCoins.set(40);
    StoreConstants::totalAvailableHints.set(4);
    StoreConstants::totalMoves.set(12);
    // Moves are announced under the kind "passes", and the messages arrive in the order of the
    // writes.
    EXPECT_EQ(rec.seen, (std::vector<Update>{{"coins", 40}, {"hints", 4}, {"passes", 12}}));
    EXPECT_EQ(Prefs::getInt("totalCoins"), 40);
    EXPECT_EQ(Prefs::getInt("totalAvailableHints"), 4);
    EXPECT_EQ(Prefs::getInt("totalMoves"), 12);
}

TEST(Wallet, TalliesPacksAndCountsOnlyStore) {
    TestEngine t;
    UpdateRecorder rec(t);
    // The earned tally may go negative; it is stored as given and not clamped at zero.
    StoreConstants::earnedCoins.set(-30);
    StoreConstants::boughtCoins.set(500);
    StoreConstants::CoinPack_1.set(600);
    StoreConstants::Rewarded_Coins.set(70);
    StoreConstants::CoinPack_1_Count.set(1);
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(StoreConstants::earnedCoins(), -30);
    EXPECT_EQ(StoreConstants::CoinPack_1(), 600);
}

TEST(Wallet, MovesAtOrBelowZeroCountAsExhausted) {
    struct Case {
        int moves;
        bool exhausted;
    };
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    UpdateRecorder rec(t);
    int expectedCount = 0;
    std::vector<std::string> expectedRecords;
    std::vector<Update> expectedUpdates;
    // Every write at or below zero counts, not just the step down from a positive balance: 0 gives
    // 1, the following -1 gives 2, and the 0 after the refill gives 3.
    for (Case c : {Case{3, false}, Case{0, true}, Case{-1, true}, Case{1, false}, Case{0, true}}) {
        StoreConstants::totalMoves.set(c.moves);
        if (c.exhausted) {
            ++expectedCount;
            // The property carries the new total, not an increment of one.
            expectedRecords.push_back("property moves_exhausted(value=s:" + std::to_string(expectedCount) +
                                      ")");
        }
        expectedUpdates.emplace_back("passes", c.moves);
        EXPECT_EQ(GameConstants::MovesExhaustedCount(), expectedCount) << c.moves;
    }
    EXPECT_EQ(describeRecords(*sdk), expectedRecords);
    EXPECT_EQ(rec.seen, expectedUpdates);
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
}

TEST(Wallet, TheExhaustionIsCountedBeforeTheBalanceIsAnnounced) {
    TestEngine t;
    // No real count is -1, so the test also fails if the listener is never called.
    int countSeen = -1;
    auto listening = t->messenger().addListener<std::string, int>(
        "ValueUpdate", [&](std::string, int) { countSeen = GameConstants::MovesExhaustedCount(); });
    StoreConstants::totalMoves.set(0);
    // The listener must already see the new count, since code reacting to the balance may read it
    // at that moment.
    EXPECT_EQ(countSeen, 1);
}

TEST(Wallet, TheStoreOpensOnTheCoinPanelUntilAScreenSaysOtherwise) {
    TestEngine t;
    EXPECT_TRUE(StoreConstants::showCoinScreen);
    StoreConstants::showCoinScreen = false;
    // The flag is assigned directly and not through a stored key; a restart has to bring it back
    // to true.
    t.restart();
    EXPECT_TRUE(StoreConstants::showCoinScreen);
}

}  // namespace
