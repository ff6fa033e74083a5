/*
 * Takes a tap on a Buy control through to coins or moves in the player's balance. buyPack turns a
 * slot into a pack and starts the billing flow; a paid result ends in settlePurchase, which
 * credits first and consumes second. The token list kept in Prefs links the two steps: credit adds
 * a token in the same transaction as the balance, and consume removes it after the service
 * confirms. Keep that order, since a purchase consumed before its credit is stored would be lost
 * if the game were killed in between.
 */
#include "store/StoreScript.h"

#include <sstream>
#include <vector>

#include "ads/OrriAdHelper.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "launch/DateMaster.h"
#include "platform/Platform.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "store/OrriIAPHelper.h"
#include "store/StorePack.h"

namespace store {

using engine::Log;
using platform::Platform;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;

namespace {
// Reads the stored text on each call, so callers see the list as last written. Tokens are
// separated by spaces; empty pieces are dropped, and an empty text gives an empty list.
std::vector<std::string> creditedTokens() {
    std::vector<std::string> out;
    std::istringstream in(Prefs::getString(StoreScript::creditedPurchasesKey));
    std::string token;
    while (std::getline(in, token, ' '))
        if (!token.empty()) out.push_back(token);
    return out;
}

// Replaces the whole stored list: tokens "a" and "b" become "a b". A token containing a space
// would be read back as two and no longer match.
void storeCreditedTokens(const std::vector<std::string>& tokens) {
    std::string text;
    for (auto& t : tokens) text += (text.empty() ? "" : " ") + t;
    Prefs::setString(StoreScript::creditedPurchasesKey, text);
}
}  // namespace

// Slots 0 to 2 are the coin packs and 3 to 5 the move packs, the same order in which
// OrriIAPHelper::DynamicPrices holds the prices.
void StoreScript::BuyCoinPack_1() { buyPack(0); }
void StoreScript::BuyCoinPack_2() { buyPack(1); }
void StoreScript::BuyCoinPack_3() { buyPack(2); }
void StoreScript::BuyMovePack_1() { buyPack(3); }
void StoreScript::BuyMovePack_2() { buyPack(4); }
void StoreScript::BuyMovePack_3() { buyPack(5); }

void StoreScript::onDestroy() {
    engine::Engine::current().messenger().broadcast(state::MessengerConstants::DISABLE_BACK_PANEL,
                                                    std::string("Store"));
}

void StoreScript::LogPurchaseIntent(const std::string& analyticsName) {
    OrriEventLog::LogAnalyticsEvent(
        AnalyticsEvents::IAP_GET,
        services::AnalyticsParams().text("iap_name", analyticsName).text("source", IAP_Source));
    OrriEventLog::UserProperty(AnalyticsEvents::UP_IAP_VIEWED, 1);
}

void StoreScript::LogPurchase(const std::string& analyticsName, const std::string& priceText,
                              int purchaseCount) {
    // Without a DateMaster the event reports 1 day since install.
    const launch::DateMaster* dates = launch::DateMaster::instance();
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::IAP_BUY,
                                    services::AnalyticsParams()
                                        .text("iap_name", analyticsName)
                                        .integer("session", GameConstants::sessionCount())
                                        .real("days_since_install", dates ? dates->returnDays() : 1)
                                        .text("story_name", GameConstants::getStoryName())
                                        .integer("level", GameConstants::currentChapterNumber())
                                        .integer("gameplays", GameConstants::totalGameplays())
                                        .text("source", IAP_Source)
                                        .text("iap_price", priceText)
                                        .integer("iap_count", purchaseCount));
    OrriEventLog::UserProperty(AnalyticsEvents::UP_BOUGHT_IAP, purchaseCount);
}

void StoreScript::buyPack(int slot) {
    const StorePack* pack = StorePack::bySlot(slot);
    if (!pack) return;
    // Logged before the connection check, so a tap made offline still counts as an intent.
    LogPurchaseIntent(pack->analyticsName);
    if (!GameConstants::isNetConnected()) return;
    const std::string name = pack->analyticsName;
    Log::info("store: buying " + name + " (" + pack->productId() + ")");
    // The callback holds a copy of the name and no pointer to this component, because the answer
    // may come after the store scene is gone.
    Platform::billing().purchase(pack->productId(), [name](const platform::PurchaseResult& result) {
        switch (result.outcome) {
            case platform::PurchaseOutcome::Purchased:
                settlePurchase(result.purchase);
                return;
            case platform::PurchaseOutcome::Pending:
                Log::info("store: the payment for " + name +
                          " is pending; the pack is credited once it is paid");
                return;
            case platform::PurchaseOutcome::AlreadyOwned:
                Log::warning("Purchase Error: " + result.error);
                // An earlier purchase of this pack was paid and never consumed: settle it now.
                if (!result.purchase.token.empty()) settlePurchase(result.purchase);
                return;
            default:
                Log::warning("Purchase Error: " + result.error);
        }
    });
}

bool StoreScript::isCredited(const std::string& token) {
    for (auto& t : creditedTokens())
        if (t == token) return true;
    return false;
}

// Can be called again with the same purchase: a recorded token skips the credit and goes straight
// to consume. A product without a pack is neither credited nor consumed.
void StoreScript::settlePurchase(const platform::BillingPurchase& purchase) {
    const StorePack* pack = StorePack::byProduct(purchase.productId);
    if (!pack) {
        Log::error("store: purchase " + purchase.token + " is for an unknown product " + purchase.productId +
                   "; it is kept with the billing service");
        return;
    }
    if (isCredited(purchase.token))
        Log::info("store: purchase " + purchase.token + " was credited before; consuming it only");
    else if (!credit(*pack, purchase))
        return;  // not consumed: the service hands it again at the next start
    consume(purchase);
}

// Returns true only when the balance, the purchase count and the token were written in one
// transaction. On false no purchase event is sent, and the caller must not consume.
bool StoreScript::credit(const StorePack& pack, const platform::BillingPurchase& purchase) {
    const int amount = pack.amount();
    int count = 0;
    const bool written = engine::Engine::current().store().transaction([&] {
        if (pack.coins) {
            // Bought coins go into two totals, the balance and the count of coins ever bought;
            // moves have just the balance.
            StoreConstants::totalCoins.set(engine::saturatingAdd(StoreConstants::totalCoins(), amount));
            StoreConstants::boughtCoins.set(engine::saturatingAdd(StoreConstants::boughtCoins(), amount));
        } else {
            StoreConstants::totalMoves.set(engine::saturatingAdd(StoreConstants::totalMoves(), amount));
        }
        GameConstants::isIAPBought.set(true);
        // A pack bought for the first time goes from 0 to 1. The new number is kept in a local so
        // that the purchase event below reports the same value.
        count = pack.count() + 1;
        pack.count.set(count);
        auto tokens = creditedTokens();
        tokens.push_back(purchase.token);
        storeCreditedTokens(tokens);
    });
    if (!written) {
        Log::error("store: purchase " + purchase.token +
                   " could not be credited; the billing service keeps it");
        return false;
    }
    // Flushed before credit returns, and so before consume runs: the service must not let go of a
    // purchase whose credit could still be lost.
    engine::Engine::current().store().flush();
    Log::info("store: " + pack.analyticsName + " credited: " + std::to_string(amount) +
              (pack.coins ? " coins" : " moves"));
    if (pack.coins) OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::TOTAL_COINS_EARNED, "iappack", amount);
    ads::OrriAdHelper::RemoveBannerAds();
    LogPurchase(pack.analyticsName, OrriIAPHelper::DynamicPrices[pack.slot], count);
    return true;
}

void StoreScript::consume(const platform::BillingPurchase& purchase) {
    // The token is copied into the callback, as the purchase reference may no longer be valid when
    // the answer arrives. If consuming fails, the token stays recorded, so the next hand-over
    // consumes without crediting again.
    Platform::billing().consume(purchase, [token = purchase.token](bool consumed, const std::string& error) {
        if (!consumed) {
            Log::warning("store: purchase " + token + " could not be consumed (" + error +
                         "); the billing service hands it again at the next start");
            return;
        }
        // Read again here instead of being kept from before the request, as another purchase may
        // have added its token in the meantime.
        auto tokens = creditedTokens();
        std::erase(tokens, token);
        storeCreditedTokens(tokens);
    });
}

void StoreScript::describe(engine::TypeBuilder<StoreScript>& t) {
    t.name("StoreScript")
        .op("BuyCoinPack_1", &StoreScript::BuyCoinPack_1)
        .op("BuyCoinPack_2", &StoreScript::BuyCoinPack_2)
        .op("BuyCoinPack_3", &StoreScript::BuyCoinPack_3)
        .op("BuyMovePack_1", &StoreScript::BuyMovePack_1)
        .op("BuyMovePack_2", &StoreScript::BuyMovePack_2)
        .op("BuyMovePack_3", &StoreScript::BuyMovePack_3);
    t.property("IAP_Source", &IAP_Source);
}

static const engine::TypeRegistrar<StoreScript> registrar;

}  // namespace store
