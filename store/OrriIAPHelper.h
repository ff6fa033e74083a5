#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "platform/BillingService.h"

namespace store {

// The billing bridge: one long-lived object that starts the billing service at launch, asks it for the
// six products of the store and turns the answer into the six localized price texts (`DynamicPrices`).
// It also takes the purchases the service hands back at start-up (paid before a kill, not yet
// consumed) and has them credited once and consumed.
class OrriIAPHelper : public engine::Component, public engine::SingleInstance<OrriIAPHelper> {
  public:
    static void describe(engine::TypeBuilder<OrriIAPHelper>& t);
    using Prices = std::array<std::string, 6>;
    static const Prices& initialPrices();
    // Coin packs 1 to 3, then move packs 1 to 3 (process-wide; the initial prices for every new engine).
    static inline Prices DynamicPrices = {"$0.99", "$1.99", "$2.99", "$0.99", "$1.99", "$2.99"};

    // The price list built from a product answer, in the slot order of DynamicPrices.
    static Prices pricesFrom(const std::vector<platform::BillingProduct>& products);
    // The product answer of the billing service: nullptr keeps the current prices.
    static void onProductData(const std::vector<platform::BillingProduct>* products);
    // The billing public key in force (a setting).
    static std::string publicKey();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    std::vector<engine::Subscription> listeners_;
};

}  // namespace store
