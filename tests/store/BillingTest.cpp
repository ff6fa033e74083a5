/*
 * Follows a purchase from the store's buy call to the credited wallet, using the local billing
 * service. A paid purchase enters the service's ledger, the wallet is credited, and the entry is
 * then consumed. Since the ledger outlives a restart, a payment the game never heard of can still
 * be credited at the next start. Requests and answers take engine frames, so results are read only
 * after frames have run. Further tests cover the price texts built from product answers and the
 * recovery from a damaged ledger file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/files/Files.h"
#include "platform/BillingLedger.h"
#include "platform/LocalBillingService.h"
#include "platform/Platform.h"
#include "platform/PurchaseSheet.h"
#include "platform/SdkCallbacks.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"
#include "store/OrriIAPHelper.h"
#include "store/StoreScript.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using platform::BillingProduct;
using platform::LocalBillingService;
using platform::PurchaseSheet;
using state::GameConstants;
using state::StoreConstants;
using store::OrriIAPHelper;
using store::StoreScript;
using testing_support::TestEngine;

// Slots 0 to 5 of buyPack and of the price texts follow this order, coin packs before move packs.
const std::string kCoin1 = "com.orri.starlingdiaries.coinpack_1";
const std::string kCoin2 = "com.orri.starlingdiaries.coinpack_2";
const std::string kCoin3 = "com.orri.starlingdiaries.coinpack_3";
const std::string kMove1 = "com.orri.starlingdiaries.movepack_1";
const std::string kMove2 = "com.orri.starlingdiaries.movepack_2";
const std::string kMove3 = "com.orri.starlingdiaries.movepack_3";

TEST(BillingBridge, PriceTextsComeFromTheAnswerInSlotOrder) {
    TestEngine t;
    struct Case {
        std::string what;
        std::vector<BillingProduct> products;
        OrriIAPHelper::Prices expected;
    };
    // The order of the answer does not matter: in the first case move pack 1 comes first but lands
    // in slot 3. The first product's currency code goes in front of every price, so "$4.99" after
    // a euro product becomes "EUR$4.99", while INR adds no code at all.
    const std::vector<Case> cases = {
        {"dollars",
         {{kMove1, "", "$0.99", "USD"}, {kCoin1, "", "$0.99", "USD"}, {kCoin3, "", "$14.99", "USD"}},
         {"USD$0.99", "", "USD$14.99", "USD$0.99", "", ""}},
        {"rupees show the bare price",
         {{kCoin2, "", "₹89", "INR"}, {kMove3, "", "₹249", "INR"}},
         {"", "₹89", "", "", "", "₹249"}},
        {"the first product's currency serves all",
         {{kCoin1, "", "0,99 €", "EUR"}, {kCoin2, "", "$4.99", "USD"}},
         {"EUR0,99 €", "EUR$4.99", "", "", "", ""}},
        {"only move pack 2", {{kMove2, "", "$2.99", "USD"}}, {"", "", "", "", "USD$2.99", ""}},
        {"unknown products are skipped",
         {{"com.other.game.gems", "", "$9.99", "USD"}},
         {"", "", "", "", "", ""}},
        {"an empty answer empties every price", {}, {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The prices are static and not reset between cases, so an answer must also clear the
        // slots it does not name. The case of unknown products shows this, as the one before it
        // left a price in slot 4.
        OrriIAPHelper::onProductData(&c.products);
        EXPECT_EQ(OrriIAPHelper::DynamicPrices, c.expected);
    }
    // No list at all keeps the prices.
    OrriIAPHelper::DynamicPrices = OrriIAPHelper::initialPrices();
    // The prices were put back first because the last case left them all blank; only then does
    // equality show that a null answer changed nothing.
    OrriIAPHelper::onProductData(nullptr);
    EXPECT_EQ(OrriIAPHelper::DynamicPrices, OrriIAPHelper::initialPrices());
    EXPECT_TRUE(engine::Log::contains("Product List Null!"));
}

// The billing bridge of the Preloader running on an empty screen, with the local billing service.
class StoreHarness {
  public:
    explicit StoreHarness(const std::string& dataDir = "") : game_(dataDir) { start(); }
    // Runs in the constructor and again after each restart, so every run has its own bridge object
    // and sdk_ points at the analytics of the current run.
    void start() {
        sdk_ = testing_support::readyAnalytics(game_);
        engine::GameObject* bridge = game_->createObject("Billing");
        bridge->addComponent<OrriIAPHelper>();
        // These frames let the bridge request the products and receive the answer, and after a
        // restart let it settle purchases left in the ledger. Tests rely on both being finished
        // when start returns.
        game_.frames(3);
    }
    void restart() {
        game_.restart();
        start();
    }
    static LocalBillingService& billing() {
        // The reference cast throws std::bad_cast if another billing service is installed, so a
        // wrong setup fails at once. Being static, it also serves tests that build no harness.
        return dynamic_cast<LocalBillingService&>(platform::Platform::billing());
    }
    void buy(int slot, LocalBillingService::Outcome outcome) {
        // The outcome is set before the purchase is dispatched because it decides how the service
        // answers.
        billing().outcome = outcome;
        game_->dispatch([slot] { StoreScript::buyPack(slot); });
        // Four frames are enough for an immediate outcome to be credited and consumed; a pending
        // one needs more, which the test must run itself.
        game_.frames(4);
    }
    TestEngine& game() { return game_; }
    std::vector<std::string> records() { return testing_support::describeRecords(*sdk_); }

  private:
    TestEngine game_;
    // Set by start and not deleted here; the constructor calls start, so it is set before a test
    // can ask for records.
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
};

TEST(BillingBridge, TheCatalogueAnswersTheProductRequestWithLocalizedPrices) {
    StoreHarness h;
    EXPECT_EQ(OrriIAPHelper::DynamicPrices, (OrriIAPHelper::Prices{"USD$0.99", "USD$4.99", "USD$14.99",
                                                                   "USD$0.99", "USD$2.99", "USD$7.99"}));
}

TEST(BillingBridge, BillingNotSupportedKeepsTheInitialPrices) {
    TestEngine t;
    testing_support::readyAnalytics(t);
    // This has to happen before the bridge is added. The harness would be too late, since its
    // constructor already runs the product request.
    StoreHarness::billing().supported = false;
    t->createObject("Billing")->addComponent<OrriIAPHelper>();
    t.frames(3);
    EXPECT_EQ(OrriIAPHelper::DynamicPrices, OrriIAPHelper::initialPrices());
    EXPECT_TRUE(engine::Log::contains("billingNotSupportedEvent: billing is not supported"));
}

TEST(StorePurchases, EachPackCreditsItsAmountOnceAndCountsThePurchase) {
    struct Case {
        int slot;
        // Coins and moves are amounts added to the starting balances, while bought is the expected
        // tally of bought coins, which starts at 0.
        int coins, bought, moves;
        std::string name;
        const state::Key<int>* count;
    };
    const Case cases[] = {
        {0, 500, 500, 0, "coin_pack_1", &StoreConstants::CoinPack_1_Count},
        {1, 2500, 2500, 0, "coin_pack_2", &StoreConstants::CoinPack_2_Count},
        {2, 10000, 10000, 0, "coin_pack_3", &StoreConstants::CoinPack_3_Count},
        {3, 0, 0, 25, "move_pack_1", &StoreConstants::MovePack_1_Count},
        {4, 0, 0, 100, "move_pack_2", &StoreConstants::MovePack_2_Count},
        {5, 0, 0, 300, "move_pack_3", &StoreConstants::MovePack_3_Count},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHarness h;
        // Balances other than zero show that a pack adds to what is there: 25 coins and the first
        // pack make 525, and 3 moves and the first move pack make 28.
        StoreConstants::totalCoins.set(25);
        StoreConstants::totalMoves.set(3);
        StoreScript::IAP_Source = "home_screen";
        h.buy(c.slot, LocalBillingService::Outcome::Purchased);
        EXPECT_EQ(StoreConstants::totalCoins(), 25 + c.coins);
        EXPECT_EQ(StoreConstants::boughtCoins(), c.bought);
        EXPECT_EQ(StoreConstants::totalMoves(), 3 + c.moves);
        EXPECT_TRUE(GameConstants::isIAPBought()) << "a move pack sets it too";
        EXPECT_EQ((*c.count)(), 1);
        EXPECT_TRUE(h.billing().ledger().entries().empty()) << "consumed after crediting";
        auto records = h.records();
        // Looks for a fragment in the records, so the checks below need not spell out the whole
        // event.
        auto has = [&](const std::string& f) {
            return std::any_of(records.begin(), records.end(),
                               [&](const std::string& r) { return r.find(f) != std::string::npos; });
        };
        EXPECT_TRUE(has("event iap_get(iap_name=s:" + c.name + ", source=s:home_screen)"));
        EXPECT_TRUE(has("event iap_buy(iap_name=s:" + c.name));
        EXPECT_TRUE(has("source=s:home_screen, iap_price=s:USD$"));
        EXPECT_TRUE(has("iap_count=i:1)"));
        EXPECT_TRUE(has("property bought_iap(value=s:1)"));
        // The coin event must appear for coin packs and be absent for move packs, so a move pack
        // must not report an amount of 0 coins.
        EXPECT_EQ(has("event total_coins_earned(iappack=i:" + std::to_string(c.coins) + ")"), c.coins > 0);
    }
}

TEST(StorePurchases, TwoPurchasesOfOnePackCountOneAndTwo) {
    StoreHarness h;
    // The second purchase can succeed only because the first was consumed; a pack still in the
    // ledger is reported as owned.
    h.buy(4, LocalBillingService::Outcome::Purchased);
    h.buy(4, LocalBillingService::Outcome::Purchased);
    EXPECT_EQ(StoreConstants::MovePack_2_Count(), 2);
    auto records = h.records();
    // The event carries the count after it was raised, so exactly one of the two purchases reports
    // 2.
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(),
                      [](const std::string& r) { return r.find("iap_count=i:2)") != std::string::npos; }),
        1);
}

TEST(StorePurchases, CancelledFailedAndPendingPurchasesCreditNothingUntilPaid) {
    struct Case {
        LocalBillingService::Outcome outcome;
        std::string log;
    };
    const Case cases[] = {
        {LocalBillingService::Outcome::Cancelled, "Purchase Error: the player cancelled the purchase"},
        {LocalBillingService::Outcome::Failed, "Purchase Error: the payment was declined"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        StoreHarness h;
        StoreConstants::totalCoins.set(25);
        h.buy(0, c.outcome);
        EXPECT_FALSE(PurchaseSheet::isOpen());
        EXPECT_EQ(StoreConstants::totalCoins(), 25);
        EXPECT_FALSE(GameConstants::isIAPBought());
        EXPECT_TRUE(engine::Log::contains(c.log));
        auto records = h.records();
        // Only the event for a completed purchase is ruled out here; iap_get is not looked at.
        EXPECT_FALSE(std::any_of(records.begin(), records.end(), [](const std::string& r) {
            return r.find("iap_buy") != std::string::npos;
        }));
    }

    StoreHarness h;
    StoreConstants::totalCoins.set(25);
    h.buy(1, LocalBillingService::Outcome::Pending);
    EXPECT_EQ(StoreConstants::totalCoins(), 25) << "not paid yet";
    // Another 185 frames let the pending payment go through. Only then does the pack's 2500 join
    // the 25 coins.
    h.game().frames(60 * 3 + 5);
    EXPECT_EQ(StoreConstants::totalCoins(), 2525);
    EXPECT_TRUE(h.billing().ledger().entries().empty());
}

TEST(StorePurchases, NoNetworkStartsNoPurchase) {
    StoreHarness h;
    // The network goes away after the bridge has started, so it is the buy call that must refuse.
    // The outcome is Purchased on purpose: had the purchase begun, the coins would show it.
    h.game()->device().networkReachable = false;
    h.buy(0, LocalBillingService::Outcome::Purchased);
    EXPECT_FALSE(PurchaseSheet::isOpen());
    EXPECT_EQ(StoreConstants::boughtCoins(), 0);
    EXPECT_TRUE(h.billing().ledger().entries().empty());
}

TEST(StorePurchases, APaidPurchaseTheGameNeverHeardOfIsCreditedOnceAtTheNextStart) {
    StoreHarness h;
    StoreConstants::totalCoins.set(0);
    // Holding the callbacks separates payment from credit: the service can record the payment
    // while its answer does not reach the game.
    platform::SdkCallbacks::setHeld(true);
    // Ask leaves the purchase sheet open, so the test itself gives the answer.
    h.buy(2, LocalBillingService::Outcome::Ask);
    ASSERT_TRUE(PurchaseSheet::isOpen());
    h.game()->dispatch([] { PurchaseSheet::answer(true); });
    h.game().frames(5);
    EXPECT_EQ(StoreConstants::totalCoins(), 0) << "the answer waits";
    ASSERT_EQ(h.billing().ledger().entries().size(), 1u) << "the payment is in the ledger";

    h.restart();  // the kill: the waiting answer is gone
    EXPECT_EQ(StoreConstants::totalCoins(), 10000);
    EXPECT_EQ(StoreConstants::CoinPack_3_Count(), 1);
    EXPECT_TRUE(h.billing().ledger().entries().empty());
    // The first restart credited and consumed the entry, so the second finds nothing to credit and
    // the total must not become 20000.
    h.restart();
    EXPECT_EQ(StoreConstants::totalCoins(), 10000);
    EXPECT_EQ(StoreConstants::CoinPack_3_Count(), 1);
}

TEST(StorePurchases, ACreditedPurchaseNotYetConsumedIsNeverCreditedAgain) {
    StoreHarness h;
    StoreConstants::totalMoves.set(0);
    // The pack is credited but its entry stays in the ledger, where it looks just like a payment
    // not yet credited. Only the record kept under the purchase token tells them apart; without it
    // the moves would be credited a second time.
    h.billing().consumeFails = true;
    h.buy(3, LocalBillingService::Outcome::Purchased);
    EXPECT_EQ(StoreConstants::totalMoves(), 25);
    ASSERT_EQ(h.billing().ledger().entries().size(), 1u);
    // Bought again before any restart: the service reports the pack owned; it is not credited twice.
    h.buy(3, LocalBillingService::Outcome::Purchased);
    EXPECT_EQ(StoreConstants::totalMoves(), 25);
    h.restart();  // the consumption works now
    // The restart meets the leftover entry, recognises its token as credited and only consumes it,
    // so the balance stays at 25 and does not reach 50.
    EXPECT_EQ(StoreConstants::totalMoves(), 25);
    EXPECT_TRUE(h.billing().ledger().entries().empty());
    EXPECT_FALSE(StoreScript::isCredited("local-purchase-1")) << "the record goes once consumed";
}

TEST(StorePurchases, AProductOwnedFromAnEarlierPurchaseIsCreditedOnceAndConsumed) {
    StoreHarness h;
    StoreConstants::totalCoins.set(0);
    // The purchase itself ends in an error, yet the player has paid for the pack, so the "already
    // owned" answer must lead to the credit and the consumption.
    h.buy(0, LocalBillingService::Outcome::Owned);
    EXPECT_EQ(StoreConstants::totalCoins(), 500);
    EXPECT_TRUE(engine::Log::contains("Purchase Error: item already owned"));
    EXPECT_TRUE(h.billing().ledger().entries().empty());
}

TEST(BillingLedger, ADamagedLedgerIsKeptAsideAndTheServiceStartsEmpty) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/billing-ledger.json";
    // The first text lacks its closing brace and the second is no JSON at all. The third parses
    // but has an empty token, so a load must check the entries too and not just the syntax.
    for (const std::string& text :
         {std::string("{\"purchases\": [{\"productId\": 1}]"), std::string("not json"),
          std::string("{\"nextSerial\": 3, \"purchases\": [{\"token\": \"\", "
                      "\"productId\": \"p\"}]}")}) {
        // The file is written in a block of its own below, so the stream is closed and its text is
        // on disk before the ledger reads it.
        SCOPED_TRACE(text);
        { std::ofstream(path) << text; }
        platform::BillingLedger ledger(path);
        EXPECT_FALSE(ledger.load());
        EXPECT_TRUE(ledger.entries().empty());
        EXPECT_TRUE(engine::Files::fileExists(path + ".damaged"));
        EXPECT_FALSE(engine::Files::fileExists(path));
        // A new purchase is kept from then on.
        EXPECT_TRUE(ledger.add({"p", ledger.newToken()}, false));
        // A second ledger on the same path can know the purchase only from the file, which proves
        // that add saved it.
        platform::BillingLedger again(path);
        EXPECT_TRUE(again.load());
        EXPECT_EQ(again.entries().size(), 1u);
        // Only the ledger is deleted, so from the second round on a ".damaged" file already exists
        // and must not stop the next bad ledger from being cleared away.
        engine::Files::deleteFile(path);
    }
}

}  // namespace
