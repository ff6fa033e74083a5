/*
 * Links the store to the platform's billing service. The listeners registered on enabling carry
 * the work: once billing is reported as supported, the identifiers of the packs are requested, and
 * the answer replaces the shared price list. Purchases reported as unconsumed go to StoreScript
 * for settling. The price functions are static, so they need no instance, and a duplicate
 * component neither listens nor starts billing.
 */
#include "store/OrriIAPHelper.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "platform/Platform.h"
#include "state/GameSettings.h"
#include "store/StorePack.h"
#include "store/StoreScript.h"

namespace store {

using engine::Log;
using platform::Platform;

namespace {
// The bool exists so that its initialiser runs at program start and registers the reset.
// DynamicPrices belongs to the process, so without the reset a new engine would begin with prices
// from the previous one.
const bool registered = [] {
    engine::StaticReset::add([] { OrriIAPHelper::DynamicPrices = OrriIAPHelper::initialPrices(); });
    return true;
}();
}  // namespace

const OrriIAPHelper::Prices& OrriIAPHelper::initialPrices() {
    static const Prices p = {"$0.99", "$1.99", "$2.99", "$0.99", "$1.99", "$2.99"};
    return p;
}

std::string OrriIAPHelper::publicKey() { return state::GameSettings::current().billingPublicKey; }

OrriIAPHelper::Prices OrriIAPHelper::pricesFrom(const std::vector<platform::BillingProduct>& products) {
    // Each slot starts as an empty text, so a pack that the answer leaves out ends up without a
    // price instead of keeping its earlier one.
    Prices out{};
    if (products.empty()) return out;
    // The first product's currency code is put before each price: "USD" and "0.99" give "USD0.99".
    // For INR the price text stands alone.
    std::string currency = products.front().currencyCode;
    if (currency == "INR") currency.clear();
    for (auto& product : products)
        if (const StorePack* pack = StorePack::byProduct(product.productId))
            out[pack->slot] = currency + product.priceText;
    return out;
}

void OrriIAPHelper::onProductData(const std::vector<platform::BillingProduct>* products) {
    if (!products) {
        Log::warning("Product List Null!");
        return;
    }
    DynamicPrices = pricesFrom(*products);
    Log::info("billing: prices of " + std::to_string(products->size()) + " products received");
}

void OrriIAPHelper::awake() {
    (void)registered;
    if (!claimInstance("billing")) return;
}

void OrriIAPHelper::onEnable() {
    // A duplicate must not listen, or one product answer or unconsumed purchase would be handled
    // twice.
    if (isDuplicate()) return;
    auto& billing = Platform::billing();
    listeners_.push_back(billing.addSupportedListener([] {
        std::vector<std::string> ids;
        for (auto& pack : StorePack::all()) ids.push_back(pack.productId());
        Platform::billing().requestProductData(ids, &OrriIAPHelper::onProductData);
    }));
    listeners_.push_back(billing.addNotSupportedListener(
        [](const std::string& error) { Log::warning("billingNotSupportedEvent: " + error); }));
    listeners_.push_back(billing.addUnconsumedPurchaseListener([](const platform::BillingPurchase& purchase) {
        Log::info("billing: purchase " + purchase.token + " was paid and not consumed; settling it now");
        StoreScript::settlePurchase(purchase);
    }));
}

void OrriIAPHelper::onDisable() {
    if (isDuplicate()) return;
    listeners_.clear();
}

void OrriIAPHelper::onDestroy() { releaseInstance(); }

void OrriIAPHelper::start() {
    if (isDuplicate()) return;
    auto& billing = Platform::billing();
    billing.initialise(publicKey());
    billing.enableLogging(true);
}

void OrriIAPHelper::describe(engine::TypeBuilder<OrriIAPHelper>& t) {
    t.name("OrriIAPHelper");
    // A slot outside 0 to 5 yields an empty string, as indexing the array with it would be
    // undefined behaviour.
    t.op("DynamicPrices",
         [](int slot) { return slot >= 0 && slot < 6 ? DynamicPrices[slot] : std::string(); });
}

static const engine::TypeRegistrar<OrriIAPHelper> registrar;

}  // namespace store
