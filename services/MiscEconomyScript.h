#pragma once
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

// The coin spend shared by every purchase made with coins.
class MiscEconomyScript {
  public:
    static void describe(engine::TypeBuilder<MiscEconomyScript>& t);
    // Charges the tunable price stored under priceKey (its built-in default when never stored) to the
    // bought tally when 80 % of the bought coins is at least the price, else to the earned tally, and
    // reports the spend. storyNumber names the story for a story unlock (0 otherwise). The caller has
    // checked that the balance covers the price. False (logged, nothing charged) for a key that is
    // neither stored nor a known price, a negative price, or a price above the coin balance.
    static bool SpendCoinsFunction(const std::string& priceKey, const std::string& itemName, int storyNumber);

    // Which tally a price is charged to: "bought" or "earned".
    static std::string fundingSource(int boughtCoins, int price);
};

}  // namespace services
