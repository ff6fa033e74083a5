#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
}

namespace flow {

class Block;

// The choice menu, a component on an ordinary UI object with option buttons (each shows its text in a
// Text on the button or below it). Menu commands add options; a click on one closes the menu, hides the
// speech dialog and executes the option's target block.
//
// A paid option (price above 0) shows its price on the button's child "Price" (shown only for paid
// options; its Text gets the number, next to a coin image in the scene), and the option's "Label" is
// narrowed to leave the tag its room. A click on a paid option first
// asks the payment gate; when the gate says the player cannot pay, the menu stays as it is (the gate
// shows why).
class MenuDialog : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<MenuDialog>& t);
    std::vector<engine::Button*> buttons;

    MenuDialog();
    ~MenuDialog() override;
    void awake() override;
    void onDestroy() override;

    static MenuDialog* activeMenuDialog();
    static void setActiveMenuDialog(MenuDialog* dialog);
    // The active menu, or else the first one in the loaded scenes (which becomes the active one).
    static MenuDialog* getMenuDialog();
    static bool isLive(const MenuDialog* dialog);

    // Shows the menu with one more option; false (logged) when every button is in use. price 0: free.
    bool addOption(const std::string& text, Block* target, int price = 0);
    // The price of option index (0 when free or out of range).
    int optionPrice(int index) const;

    // Asked with the price when a paid option is chosen: true lets the choice go on. Set by the story
    // display while it lives; without one every choice goes on.
    using PaymentGate = std::function<bool(int price)>;
    static void setPaymentGate(PaymentGate gate);
    static void resetPaymentGate();
    // Name of the child of an option button that shows the price.
    static inline const std::string priceObjectName = "Price";
    // Removes every option (the buttons are hidden).
    void clear();
    // Shows or hides the menu; the speech dialog's continue button is hidden while the menu is shown.
    void show(bool visible);
    int optionCount() const { return static_cast<int>(options_.size()); }
    std::vector<std::string> optionTexts() const;
    // What a click on option index does.
    void choose(int index);

  private:
    struct Option {
        engine::Button* button;
        engine::Subscription listener;
        std::string text;
        Block* target;
        int price;
        std::weak_ptr<char> targetAlive;
    };
    std::vector<Option> options_;
};

}  // namespace flow
