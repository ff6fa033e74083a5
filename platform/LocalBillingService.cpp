/*
 * Simulates a store for consumable products, with a catalogue read from JSON and purchases held in
 * a ledger file. initialise loads the ledger and has to come before purchase. A purchase opens the
 * sheet, answerSheet records the sale in the ledger before reporting it, and consume removes the
 * entry again. Answers are posted through SdkCallbacks, so callers hear them after their own call
 * has returned. Settings such as the chosen outcome are read during the call, so later changes
 * leave answers already under way as they were.
 */
#include "platform/LocalBillingService.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/PurchaseSheet.h"
#include "platform/SdkCallbacks.h"

namespace platform {

using engine::Log;

const char* outcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Purchased:
            return "purchased";
        case PurchaseOutcome::Pending:
            return "pending";
        case PurchaseOutcome::Cancelled:
            return "cancelled";
        case PurchaseOutcome::Failed:
            return "failed";
        case PurchaseOutcome::AlreadyOwned:
            return "already owned";
    }
    return "?";
}

LocalBillingService::LocalBillingService() {
    // Without a catalogue the service still works, but purchases fail as unknown products and
    // product requests find nothing.
    if (auto text = engine::Resources::loadText("BillingCatalogue"))
        loadCatalogue(*text);
    else
        Log::error("billing: no product catalogue (resources/BillingCatalogue.json); no product can be sold");
}

// Posted callbacks reach the ledger and the listener maps through this, so they are cancelled
// before those members are destroyed.
LocalBillingService::~LocalBillingService() { SdkCallbacks::cancel(this); }

void LocalBillingService::log(const std::string& text) const {
    if (logging_) Log::info("billing service: " + text);
}

// All or nothing: the products are gathered in a local list and replace the catalogue only after
// the last one has been read. A missing field, a wrong type or an empty identifier throws, which
// leaves the previous catalogue in place and returns false.
bool LocalBillingService::loadCatalogue(const std::string& jsonText) {
    try {
        auto doc = nlohmann::json::parse(jsonText);
        std::vector<BillingProduct> products;
        for (auto& p : doc.at("products")) {
            BillingProduct product{p.at("productId").get<std::string>(), p.at("title").get<std::string>(),
                                   p.at("price").get<std::string>(), p.at("currency").get<std::string>()};
            if (product.productId.empty()) throw std::runtime_error("a product without identifier");
            products.push_back(product);
        }
        catalogue_ = std::move(products);
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("billing: the product catalogue does not fit: ") + e.what());
        return false;
    }
}

// The pointer leads into catalogue_, so it must not be kept across a successful loadCatalogue.
// When an identifier occurs twice, the first product is found.
const BillingProduct* LocalBillingService::product(const std::string& productId) const {
    for (auto& p : catalogue_)
        if (p.productId == productId) return &p;
    return nullptr;
}

// Unknown text gives an empty result and not Ask, so the caller can tell a misspelt setting from a
// chosen one. The match is case-sensitive.
std::optional<LocalBillingService::Outcome> LocalBillingService::parseOutcome(const std::string& text) {
    static const std::map<std::string, Outcome> names = {
        {"ask", Outcome::Ask},       {"purchased", Outcome::Purchased}, {"cancelled", Outcome::Cancelled},
        {"failed", Outcome::Failed}, {"pending", Outcome::Pending},     {"owned", Outcome::Owned}};
    auto it = names.find(text);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// ---------------------------------------------------------------- start-up

void LocalBillingService::initialise(const std::string& publicKey) {
    // A second call is ignored, even with a different key, and brings no further answer.
    if (initialised_) return;
    initialised_ = true;
    ledger_ = BillingLedger(engine::Engine::current().config().dataDir + "/billing-ledger.json");
    ledger_.load();
    // The verdict is fixed here, before the answer is posted. An empty key is reported ahead of
    // missing support when both apply.
    const bool ok = supported && !publicKey.empty();
    const std::string error = publicKey.empty() ? "no public key was given" : "billing is not supported";
    SdkCallbacks::post(this, [this, ok, error] {
        // When billing is refused, the ledger's entries are neither settled nor handed out in this
        // run.
        if (!ok) {
            for (auto& [id, l] : std::map(notSupportedListeners_))
                if (notSupportedListeners_.count(id)) l(error);
            return;
        }
        // The loop runs over a copy with a count test, so a listener may unsubscribe itself or
        // another one while being called.
        for (auto& [id, l] : std::map(supportedListeners_))
            if (supportedListeners_.count(id)) l();
        // Payments that went through while the game was away, then every purchase not yet consumed.
        for (auto entry : ledger_.entries())
            if (entry.pending) ledger_.settle(entry.purchase.token);
        for (auto entry : ledger_.entries()) {
            log("unconsumed purchase " + entry.purchase.token + " of " + entry.purchase.productId);
            for (auto& [id, l] : std::map(unconsumedListeners_))
                if (unconsumedListeners_.count(id)) l(entry.purchase);
        }
    });
}

void LocalBillingService::enableLogging(bool on) { logging_ = on; }

engine::Subscription LocalBillingService::addSupportedListener(std::function<void()> listener) {
    supportedListeners_[++nextListener_] = std::move(listener);
    return remover(nextListener_);
}

engine::Subscription LocalBillingService::addNotSupportedListener(
    std::function<void(const std::string&)> listener) {
    notSupportedListeners_[++nextListener_] = std::move(listener);
    return remover(nextListener_);
}

engine::Subscription LocalBillingService::addUnconsumedPurchaseListener(
    std::function<void(const BillingPurchase&)> listener) {
    unconsumedListeners_[++nextListener_] = std::move(listener);
    return remover(nextListener_);
}

// The three listener maps share one counter, so a number is used in only one of them and erasing
// it from the other two does nothing. If a supported listener has number 1 and an
// unconsumed-purchase listener number 2, removing 2 leaves the first untouched. Separate counters
// would make this shared remover delete unrelated listeners.
engine::Subscription LocalBillingService::remover(int id) {
    return life_.subscription([this, id] {
        supportedListeners_.erase(id);
        notSupportedListeners_.erase(id);
        unconsumedListeners_.erase(id);
    });
}

// ---------------------------------------------------------------- products

void LocalBillingService::requestProductData(const std::vector<std::string>& productIds,
                                             std::function<void(const std::vector<BillingProduct>*)> done) {
    // The result follows the order of the request and leaves out unknown identifiers. Asking for
    // A, X, A when only A is known gives A twice.
    std::vector<BillingProduct> found;
    for (auto& id : productIds)
        if (auto* p = product(id)) found.push_back(*p);
    const bool answer = productsAnswer;
    log("product request for " + std::to_string(productIds.size()) +
        " products: " + std::to_string(found.size()) + " known");
    // The list lives inside the posted callback, so done must copy what it wants to keep. A null
    // pointer means no answer, while an empty list means that none of the identifiers is known.
    SdkCallbacks::post(this, [found, answer, done] { done(answer ? &found : nullptr); });
}

// ---------------------------------------------------------------- purchases

void LocalBillingService::finish(std::function<void(const PurchaseResult&)> done, PurchaseResult result) {
    log(std::string("purchase answer: ") + outcomeName(result.outcome) +
        (result.purchase.token.empty() ? "" : " " + result.purchase.token));
    SdkCallbacks::post(this, [done, result] { done(result); });
}

void LocalBillingService::purchase(const std::string& productId,
                                   std::function<void(const PurchaseResult&)> done) {
    const BillingProduct* p = product(productId);
    // The refusals come before inProgress_ is set, so a refused call leaves a purchase already
    // under way undisturbed.
    if (!initialised_ || !p) {
        finish(done,
               {PurchaseOutcome::Failed,
                {},
                !initialised_ ? "the billing service is not initialised" : "unknown product " + productId});
        return;
    }
    if (inProgress_) {
        finish(done, {PurchaseOutcome::Failed, {}, "another purchase is in progress"});
        return;
    }
    // A paid entry found for the product ends the call and hands back its token, so that the
    // caller can credit and consume it. A pending entry does not stop the sheet from opening.
    if (auto owned = ledger_.findProduct(productId); owned && !owned->pending) {
        finish(done, {PurchaseOutcome::AlreadyOwned, owned->purchase, "item already owned"});
        return;
    }
    // Covers the time the sheet is open, from here until answerSheet runs. It is set before the
    // sheet opens, so the order holds however soon the answer comes. A payment that is merely
    // pending does not hold it.
    inProgress_ = true;
    const Outcome chosen = outcome;
    PurchaseSheet::open(p->title, p->priceText, [this, productId, chosen, done](bool buy) {
        answerSheet(productId, buy, chosen, done);
    });
    // Scripted outcomes other than Cancelled press the buy button; whether the payment then fails,
    // waits or succeeds is decided in answerSheet. With Ask the sheet stays open for a real
    // answer.
    if (chosen != Outcome::Ask) {
        // The scenario's player answers the sheet on the next frame.
        const bool buy = chosen != Outcome::Cancelled;
        SdkCallbacks::post(this, [buy] { PurchaseSheet::answer(buy); });
    }
}

void LocalBillingService::answerSheet(const std::string& productId, bool buy, Outcome chosen,
                                      std::function<void(const PurchaseResult&)> done) {
    // Cleared ahead of the branches, so whichever way this ends the next purchase can start.
    inProgress_ = false;
    if (!buy) {
        finish(done, {PurchaseOutcome::Cancelled, {}, "the player cancelled the purchase"});
        return;
    }
    if (chosen == Outcome::Failed) {
        finish(done, {PurchaseOutcome::Failed, {}, "the payment was declined"});
        return;
    }
    // From here on Ask is treated like Purchased: a player who buys on the open sheet gets a paid
    // entry.
    BillingPurchase bought{productId, ledger_.newToken()};
    const bool pending = chosen == Outcome::Pending;
    // The entry is written before success is reported. If the write fails the player is told that
    // the payment failed, so no purchase is announced that a restart would forget.
    if (!ledger_.add(bought, pending)) {
        finish(done, {PurchaseOutcome::Failed, {}, "the payment could not be recorded"});
        return;
    }
    // The entry just added is paid and real, so the token handed over with AlreadyOwned can be
    // passed to consume like one left from an earlier run.
    if (chosen == Outcome::Owned) {
        finish(done, {PurchaseOutcome::AlreadyOwned, bought, "item already owned"});
        return;
    }
    if (!pending) {
        finish(done, {PurchaseOutcome::Purchased, bought, ""});
        return;
    }
    finish(done, {PurchaseOutcome::Pending, bought, "the payment is pending"});
    // A pending purchase calls done twice, first with Pending and then with Purchased after
    // pendingSeconds. If the game closes in between, the entry stays pending in the ledger and is
    // settled after the next start once billing is supported.
    SdkCallbacks::post(
        this,
        [this, bought, done] {
            // When the entry cannot be settled, no final answer is given.
            if (!ledger_.settle(bought.token)) return;
            log("pending payment " + bought.token + " went through");
            done({PurchaseOutcome::Purchased, bought, ""});
        },
        pendingSeconds);
}

// The tests run in order and the removal comes last, so an empty error means that the entry has
// left the ledger. With an earlier error the entry stays and consume can be tried again. The
// removal happens inside the call and only the answer is delayed, so the product can be bought
// again even before done is called.
void LocalBillingService::consume(const BillingPurchase& purchase,
                                  std::function<void(bool consumed, const std::string& error)> done) {
    auto entry = ledger_.find(purchase.token);
    std::string error;
    if (!entry)
        error = "no such purchase";
    else if (entry->pending)
        error = "the payment is still pending";
    else if (consumeFails)
        error = "the service could not consume the purchase";
    else if (!ledger_.remove(purchase.token))
        error = "the purchase could not be removed from the ledger";
    log("consume " + purchase.token + (error.empty() ? ": done" : ": " + error));
    SdkCallbacks::post(this, [done, error] {
        // The callback is optional here, so a caller that does not need the answer may pass an
        // empty function.
        if (done) done(error.empty(), error);
    });
}

}  // namespace platform
