#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Subscription.h"

namespace platform {

// A product of the billing service's catalogue, as the service answers a product request.
struct BillingProduct {
    std::string productId;
    std::string title;
    std::string priceText;     // formatted in the player's currency, e.g. "$0.99"
    std::string currencyCode;  // ISO 4217, e.g. "USD"
};

// A paid purchase. The token identifies it with the service until it is consumed.
struct BillingPurchase {
    std::string productId;
    std::string token;
};

enum class PurchaseOutcome {
    Purchased,     // paid; credit it, then consume it
    Pending,       // the payment is waiting (a later answer brings Purchased or Failed)
    Cancelled,     // the player closed the purchase sheet
    Failed,        // the service refused or could not take the payment
    AlreadyOwned,  // an unconsumed purchase of this product exists (handed in `purchase` when known)
};

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    BillingPurchase purchase;  // for Purchased, and for AlreadyOwned when the service knows it
    std::string error;         // for Cancelled, Failed and AlreadyOwned
};

const char* outcomeName(PurchaseOutcome outcome);

// The platform's billing service for consumable products. Every answer arrives on a later frame, never
// inside the call. A purchase stays with the service until it is consumed: purchases paid but not
// consumed (the game was killed before crediting) are handed again to the unconsumed-purchase listeners
// after the next start, so the game credits each purchase once and then consumes it.
class BillingService {
  public:
    virtual ~BillingService() = default;

    virtual void initialise(const std::string& publicKey) = 0;
    virtual void enableLogging(bool on) = 0;

    // Answers of initialise: billing supported, or not supported with an error text. Each listener stays as
    // long as its subscription.
    virtual engine::Subscription addSupportedListener(std::function<void()> listener) = 0;
    virtual engine::Subscription addNotSupportedListener(
        std::function<void(const std::string& error)> listener) = 0;
    // Purchases paid and not consumed, handed after billing is supported (once per start).
    virtual engine::Subscription addUnconsumedPurchaseListener(
        std::function<void(const BillingPurchase&)> listener) = 0;

    // Product data for the identifiers, in the service's order; nullptr when the service has no answer.
    virtual void requestProductData(
        const std::vector<std::string>& productIds,
        std::function<void(const std::vector<BillingProduct>* products)> done) = 0;
    // Opens the platform's purchase sheet for the product. `done` is called with Pending first when the
    // payment waits, and once with the final outcome.
    virtual void purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) = 0;
    // Consumes a credited purchase so that the product can be bought again.
    virtual void consume(const BillingPurchase& purchase,
                         std::function<void(bool consumed, const std::string& error)> done) = 0;
};

}  // namespace platform
