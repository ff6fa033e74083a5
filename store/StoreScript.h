#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/BillingService.h"
#include "state/StoreConstants.h"

namespace store {

struct StorePack;

// The purchases of the store scene: each Buy control asks the billing service for its pack, and a paid
// purchase is credited exactly once and then consumed. The crediting touches only persistent state, so a
// purchase that completes after the store has closed is still credited, and a purchase paid before a
// kill is credited at the next start (OrriIAPHelper hands it to settlePurchase).
//
// Exactly once: the credit and the record of the purchase's token ("IAPCreditedPurchases") are written
// together; a token already recorded is only consumed again, never credited twice. A token leaves the
// record once the service confirms its consumption.
class StoreScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StoreScript>& t);
    static inline const std::string creditedPurchasesKey = "IAPCreditedPurchases";

    // Where the store was opened from ("home_screen", "out_of_coins_popup", "out_of_moves_popup",
    // "end_screen"); sent with every purchase event. The opening screens set it; empty for every new engine.
    static inline std::string& IAP_Source = state::StoreConstants::purchaseSource;

    void BuyCoinPack_1();
    void BuyCoinPack_2();
    void BuyCoinPack_3();
    void BuyMovePack_1();
    void BuyMovePack_2();
    void BuyMovePack_3();

    // The purchase-intent event and the purchase event of a pack.
    static void LogPurchaseIntent(const std::string& analyticsName);
    static void LogPurchase(const std::string& analyticsName, const std::string& priceText,
                            int purchaseCount);

    // Buys the pack of a price slot (0 to 5).
    static void buyPack(int slot);
    // A paid purchase: credits it unless its token was credited already, then consumes it.
    static void settlePurchase(const platform::BillingPurchase& purchase);
    static bool isCredited(const std::string& token);

    void onDestroy() override;

  private:
    static bool credit(const StorePack& pack, const platform::BillingPurchase& purchase);
    static void consume(const platform::BillingPurchase& purchase);
};

}  // namespace store
