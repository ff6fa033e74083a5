#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/BillingLedger.h"
#include "platform/BillingService.h"

namespace platform {

// The billing service of this build. Products and their localized prices come from a catalogue file
// (assets/resources/BillingCatalogue.json); a purchase opens the purchase sheet over the game, and the
// answer follows the player's tap or the outcome a scenario chose. A paid purchase is written to the
// ledger (the data folder's billing-ledger.json) before the game hears of it and stays there until the
// game consumes it; purchases still in the ledger at start-up are handed to the game again.
class LocalBillingService : public BillingService {
  public:
    // Ask: the sheet waits for the player. The others answer the sheet by themselves on a later frame:
    // Purchased, Cancelled, Failed, Pending (then Purchased), Owned (the product turns out to be owned
    // already, from a purchase never consumed).
    enum class Outcome { Ask, Purchased, Cancelled, Failed, Pending, Owned };

    Outcome outcome = Outcome::Ask;
    bool supported = true;        // answer to initialise
    bool consumeFails = false;    // consume answers an error (the purchase stays in the ledger)
    bool productsAnswer = true;   // false: the product request is answered with no list at all
    float pendingSeconds = 3.0f;  // a pending payment goes through after this long

    LocalBillingService();
    ~LocalBillingService() override;

    void initialise(const std::string& publicKey) override;
    void enableLogging(bool on) override;
    engine::Subscription addSupportedListener(std::function<void()> listener) override;
    engine::Subscription addNotSupportedListener(
        std::function<void(const std::string& error)> listener) override;
    engine::Subscription addUnconsumedPurchaseListener(
        std::function<void(const BillingPurchase&)> listener) override;
    void requestProductData(const std::vector<std::string>& productIds,
                            std::function<void(const std::vector<BillingProduct>* products)> done) override;
    void purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) override;
    void consume(const BillingPurchase& purchase,
                 std::function<void(bool consumed, const std::string& error)> done) override;

    // The catalogue text (JSON: {"products": [{"productId", "title", "price", "currency"}]}); false with the
    // error logged when it does not fit, keeping the previous catalogue.
    bool loadCatalogue(const std::string& jsonText);
    const std::vector<BillingProduct>& catalogue() const { return catalogue_; }
    BillingLedger& ledger() { return ledger_; }
    bool purchaseInProgress() const { return inProgress_; }

    static std::optional<Outcome> parseOutcome(const std::string& text);

  private:
    const BillingProduct* product(const std::string& productId) const;
    void answerSheet(const std::string& productId, bool buy, Outcome chosen,
                     std::function<void(const PurchaseResult&)> done);
    void finish(std::function<void(const PurchaseResult&)> done, PurchaseResult result);
    void log(const std::string& text) const;

    std::vector<BillingProduct> catalogue_;
    BillingLedger ledger_;
    bool initialised_ = false;
    bool logging_ = false;
    bool inProgress_ = false;
    engine::Subscription remover(int id);
    std::map<int, std::function<void()>> supportedListeners_;
    std::map<int, std::function<void(const std::string&)>> notSupportedListeners_;
    std::map<int, std::function<void(const BillingPurchase&)>> unconsumedListeners_;
    int nextListener_ = 0;
    engine::SubscriptionLife life_;
};

}  // namespace platform
