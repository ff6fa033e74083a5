/*
 * Checks what a coin purchase does to the wallet and which analytics events it sends.
 * `SpendCoinsFunction` takes the name of a price, an item name and a story number; it looks the
 * price up, picks the earned or the bought tally, lowers that tally and the total, and reports the
 * spend. Some item names add a second event after the first. Refused purchases must leave the
 * three balances and the event list untouched. Tests set the wallet and prices before the call,
 * since both are read during it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Invoker.h"
#include "engine/Log.h"
#include "services/MiscEconomyScript.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace {
using services::MiscEconomyScript;
using state::DynamicConstants;
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using testing_support::describeRecords;
using testing_support::TestEngine;

// The three balances are stored independently, so a test may give a total that is not the sum of
// the two tallies, as in 200 with 10 earned and 100 bought.
void setWallet(int total, int earned, int bought) {
    StoreConstants::totalCoins.set(total);
    StoreConstants::earnedCoins.set(earned);
    StoreConstants::boughtCoins.set(bought);
}

// One purchase from a total of 200 with 10 earned coins; the bought tally and the price vary, and
// the last three fields are the expected balances.
struct ChargeCase {
    const char* what;
    int bought;
    int price;
    const char* source;
    int totalAfter, earnedAfter, boughtAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the struct.
void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.what; }

class SpendCharge : public testing::TestWithParam<ChargeCase> {};

// The bought tally pays unless 80 % of it is below the price. With 20 bought the limit is 16: a
// price of 16 gives bought 20 - 16 = 4, while 17 goes to the earned tally, 10 - 17 = -7. The total
// falls by the price either way.
TEST_P(SpendCharge, ChargesTheTallyThatTheStrictRuleChooses) {
    const ChargeCase& c = GetParam();
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    setWallet(200, 10, c.bought);
    DynamicConstants::CoinsRequiredForAccessory.set(c.price);

    ASSERT_TRUE(MiscEconomyScript::SpendCoinsFunction("CoinsRequiredForAccessory", "accessories", 0));
    EXPECT_EQ(StoreConstants::totalCoins(), c.totalAfter);
    EXPECT_EQ(StoreConstants::earnedCoins(), c.earnedAfter);
    EXPECT_EQ(StoreConstants::boughtCoins(), c.boughtAfter);
    // An accessory sends the spend event alone, with no second event behind it.
    ASSERT_EQ(sdk->records().size(), 1u);
    EXPECT_EQ(describeRecords(*sdk)[0],
              "event spend_virtual_currency(item_name=s:accessories, "
              "virtual_currency_name=s:coins, value=i:" +
                  std::to_string(c.price) + ", coin_source=s:" + c.source + ", story_name=s:CTL, level=i:1)");
}

// The earned tally may go negative, because the choice looks at the bought coins and not at
// whether the earned ones suffice: 10 - 81 = -71. At price 0 the limit 0 is not below 0, so the
// bought tally is named although nothing changes. Test names use the index because GoogleTest does
// not accept spaces or percent signs in them.
INSTANTIATE_TEST_SUITE_P(
    Wallet, SpendCharge,
    testing::Values(ChargeCase{"80 % of 100 equals 80", 100, 80, "bought", 120, 10, 20},
                    ChargeCase{"80 % of 100 is below 81", 100, 81, "earned", 119, -71, 100},
                    ChargeCase{"16 is not below 15", 20, 15, "bought", 185, 10, 5},
                    ChargeCase{"16 equals 16", 20, 16, "bought", 184, 10, 4},
                    ChargeCase{"16 is below 17", 20, 17, "earned", 183, -7, 20},
                    ChargeCase{"nothing bought", 0, 15, "earned", 185, -5, 0},
                    ChargeCase{"a free item", 0, 0, "bought", 200, 10, 0}),
    [](const testing::TestParamInfo<ChargeCase>& info) { return "case" + std::to_string(info.index); });

TEST(SpendCoins, APriceNeverStoredUsesTheBuiltInDefaultOfItsTunable) {
    struct Case {
        const char* key;
        int price;
    };
    // A price of 0 still counts as a successful purchase, which is why the last key also expects
    // true and an unchanged total of 100.
    for (Case c : {Case{"CoinsRequiredForDialgoue", 15}, Case{"firstTimeHintPrice", 10},
                   Case{"CoinsRequiredForRightDress", 50}, Case{"CoinsForUnlockingStory6", 50},
                   Case{"CoinsForUnlockingStory2", 0}}) {
        SCOPED_TRACE(c.key);
        TestEngine t;
        setWallet(100, 100, 0);
        ASSERT_TRUE(MiscEconomyScript::SpendCoinsFunction(c.key, "item", 0));
        EXPECT_EQ(StoreConstants::totalCoins(), 100 - c.price);
        // Looking up a default must not store it, or a later change of the built-in price would no
        // longer reach this player.
        EXPECT_FALSE(Prefs::hasKey(c.key));
    }
}

TEST(SpendCoins, AHintChargedToTheBoughtCoinsSendsOnlyTheSpendEvent) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    GameConstants::currentStoryNumber.set(3);
    GameConstants::currentChapterNumber.set(8);
    // 80 % of 50 is 40, which is not below the hint price of 10, so the bought coins pay.
    setWallet(50, 0, 50);
    ASSERT_TRUE(MiscEconomyScript::SpendCoinsFunction("firstTimeHintPrice", "hint", 0));
    EXPECT_EQ(describeRecords(*sdk),
              (std::vector<std::string>{
                  "event spend_virtual_currency(item_name=s:hint, virtual_currency_name=s:coins, "
                  "value=i:10, coin_source=s:bought, story_name=s:TG, level=i:8)"}));
}

TEST(SpendCoins, ACheapDressChargedToTheEarnedCoinsAlsoReportsTheDressSelection) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    // The story is set before the chapter because the chapter is stored for whichever story is
    // current.
    GameConstants::currentStoryNumber.set(12);
    GameConstants::currentChapterNumber.set(4);
    // With nothing bought the limit is 0, which is below the default price of 25, so the earned
    // coins pay. Both events must name the same source and amount.
    setWallet(60, 60, 0);
    ASSERT_TRUE(MiscEconomyScript::SpendCoinsFunction("CoinsRequiredForLeftDress", "cheap_dress", 0));
    EXPECT_EQ(describeRecords(*sdk),
              (std::vector<std::string>{
                  "event spend_virtual_currency(item_name=s:cheap_dress, virtual_currency_name=s:coins, "
                  "value=i:25, "
                  "coin_source=s:earned, story_name=s:CC, level=i:4)",
                  "event dress_selection(story_name=s:CC, level=i:4, dress=s:cheap_dress, coins=i:25, "
                  "coin_source=s:earned)"}));
}

TEST(SpendCoins, AStoryUnlockReportsTheUnlockedStorysCode) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    GameConstants::currentStoryNumber.set(1);
    GameConstants::currentChapterNumber.set(3);
    // The stored price replaces the built-in one and is found again through the key
    // `CoinsForUnlockingStory9`.
    DynamicConstants::setStoryUnlockPrice(9, 40);
    setWallet(100, 100, 0);
    // The third argument is the story being unlocked. The unlock event uses its code, LC, while
    // the spend event keeps CTL, the story being played; the level is the current chapter, 3, in
    // both.
    ASSERT_TRUE(MiscEconomyScript::SpendCoinsFunction("CoinsForUnlockingStory9", "unlock_story", 9));
    EXPECT_EQ(StoreConstants::totalCoins(), 60);
    EXPECT_EQ(describeRecords(*sdk),
              (std::vector<std::string>{"event spend_virtual_currency(item_name=s:unlock_story, "
                                        "virtual_currency_name=s:coins, value=i:40, "
                                        "coin_source=s:earned, story_name=s:CTL, level=i:3)",
                                        "event unlock_chapter(chapter_name=s:LC, current_level_played=i:3, "
                                        "coins=i:40, coin_used=s:earned)"}));
}

TEST(SpendCoins, APaidResponseReportsTheResponsePrice) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    GameConstants::currentStoryNumber.set(2);
    GameConstants::currentChapterNumber.set(5);
    setWallet(1000, 0, 1000);
    ASSERT_TRUE(MiscEconomyScript::SpendCoinsFunction("CoinsRequiredForDialgoue", "response", 0));
    // The size is asserted before index 1 is read, so a lost event ends the test instead of
    // reading past the end.
    ASSERT_EQ(sdk->records().size(), 2u);
    EXPECT_EQ(describeRecords(*sdk)[1],
              "event unlock_response(story_name=s:LLL, level=i:5, cost=i:15, coin_source=s:bought)");
}

TEST(SpendCoins, TheNewBalanceIsAnnounced) {
    TestEngine t;
    // The wallet is filled before the listener is added, because setting the total broadcasts too
    // and would put an extra entry into `seen`.
    setWallet(30, 30, 0);
    std::vector<std::pair<std::string, int>> seen;
    auto listening = t->messenger().addListener<std::string, int>(
        "ValueUpdate", [&](std::string kind, int v) { seen.emplace_back(kind, v); });
    MiscEconomyScript::SpendCoinsFunction("CoinsRequiredForDialgoue", "response", 0);
    // Exactly one announcement is expected, carrying the new balance 30 - 15 = 15 and not the
    // amount spent.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"coins", 15}}));
}

TEST(SpendCoins, BadPriceKeysAndNegativePricesChargeNothing) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    setWallet(100, 50, 50);
    EXPECT_FALSE(MiscEconomyScript::SpendCoinsFunction("NoSuchPrice", "hint", 0));
    EXPECT_TRUE(engine::Log::contains("NoSuchPrice"));
    // Subtracting a price of -20 would add coins, so a negative price has to be refused just like
    // an unknown key.
    DynamicConstants::CoinsRequiredForAccessory.set(-20);
    EXPECT_FALSE(MiscEconomyScript::SpendCoinsFunction("CoinsRequiredForAccessory", "accessories", 0));
    EXPECT_EQ(StoreConstants::totalCoins(), 100);
    EXPECT_EQ(StoreConstants::earnedCoins(), 50);
    EXPECT_EQ(StoreConstants::boughtCoins(), 50);
    EXPECT_TRUE(sdk->records().empty());
}

TEST(SpendCoins, IsCallableByNameWithThreeArguments) {
    TestEngine t;
    setWallet(100, 100, 0);
    const engine::TextCall* call = engine::OperationRegistry::find("MiscEconomyScript.SpendCoinsFunction");
    ASSERT_NE(call, nullptr);
    engine::Value result;
    std::string error;
    // Called by name, the arguments arrive as text and the story number has to parse as an
    // integer. The first call pays 15 of 100, leaving 85.
    ASSERT_TRUE((*call)({"CoinsRequiredForDialgoue", "response", "0"}, result, error)) << error;
    EXPECT_EQ(StoreConstants::totalCoins(), 85);
    // A wrong argument count or an unreadable number is rejected before any coins move, so the
    // balance stays at 85.
    EXPECT_FALSE((*call)({"CoinsRequiredForDialgoue", "response"}, result, error));
    EXPECT_FALSE((*call)({"CoinsRequiredForDialgoue", "response", "x"}, result, error));
    EXPECT_EQ(StoreConstants::totalCoins(), 85);
}

TEST(SpendCoins, ASpendAboveTheBalanceIsRefusedAndLeavesTheWalletAsItWas) {
    struct Case {
        const char* key;
        int total, earned, bought;
        bool charged;
    };
    // The total decides whether a purchase is affordable. At a price of 15, a total of 14 is
    // refused and 15 is accepted, so spending down to exactly 0 is allowed. An empty or negative
    // wallet is refused as well.
    for (Case c : {Case{"CoinsRequiredForDialgoue", 14, 14, 0, false},
                   Case{"CoinsRequiredForDialgoue", 15, 15, 0, true},
                   Case{"CoinsRequiredForRightDress", 49, 0, 49, false},
                   Case{"CoinsRequiredForAccessory", 0, 0, 0, false},
                   Case{"CoinsRequiredForAccessory", -5, -5, 0, false}}) {
        SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.total));
        TestEngine t;
        auto* sdk = testing_support::readyAnalytics(t);
        // Clearing the log ties the refusal message looked for below to this case.
        engine::Log::clear();
        setWallet(c.total, c.earned, c.bought);
        EXPECT_EQ(MiscEconomyScript::SpendCoinsFunction(c.key, "item", 0), c.charged);
        // The balances after a successful charge are covered by the parameterized cases; the rest
        // of the loop describes a refusal.
        if (c.charged) continue;
        EXPECT_EQ(StoreConstants::totalCoins(), c.total);
        EXPECT_EQ(StoreConstants::earnedCoins(), c.earned);
        EXPECT_EQ(StoreConstants::boughtCoins(), c.bought);
        EXPECT_TRUE(sdk->records().empty());
        EXPECT_TRUE(engine::Log::contains("refused, the wallet is unchanged"));
    }
}

}  // namespace
