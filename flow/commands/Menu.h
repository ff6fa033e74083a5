#pragma once
#include <functional>
#include <optional>
#include <string>

#include "flow/Command.h"

namespace flow {

class MenuDialog;

// Adds an option to the choice menu and lets the block go on at once; choosing the option executes
// targetBlock of the same flowchart. With priceKey (a tunable price key of the game) the option is a paid
// one: it shows its price, and choosing it without enough coins goes to the menu's payment gate instead.
class Menu : public Command {
  public:
    static void describe(engine::TypeBuilder<Menu>& t);
    std::string text;
    std::string description;
    std::string targetBlock;
    std::string priceKey;
    MenuDialog* setMenuDialog = nullptr;

    // The game's price of a price key (nullopt for a key it does not know); set once when the game
    // registers its types. Without it every option is free.
    using PriceResolver = std::function<std::optional<int>(const std::string& priceKey)>;
    static void setPriceResolver(PriceResolver resolver);
    static std::optional<int> priceOf(const std::string& priceKey);

    void onEnter() override;
    void check(LoadContext& ctx) const override;
    std::string summary() const override { return text + " -> " + targetBlock; }
};

}  // namespace flow
