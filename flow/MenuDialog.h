#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace flow {

class Block;

// The choice menu, a component on an ordinary UI object with option buttons (each shows its text in a
// Text on the button or below it). Menu commands add options; a click on one closes the menu, hides the
// speech dialog and executes the option's target block.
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

    // Shows the menu with one more option; false (logged) when every button is in use.
    bool addOption(const std::string& text, Block* target);
    // Removes every option (the buttons are hidden).
    void clear();
    void show(bool visible);
    int optionCount() const { return static_cast<int>(options_.size()); }
    std::vector<std::string> optionTexts() const;
    // What a click on option index does.
    void choose(int index);

  private:
    struct Option {
        engine::Button* button;
        int listener;
        std::string text;
        Block* target;
        std::weak_ptr<char> targetAlive;
    };
    std::vector<Option> options_;
};

}  // namespace flow
