#pragma once
#include <string>

#include "flow/Command.h"

namespace flow {

class MenuDialog;

// Adds an option to the choice menu and lets the block go on at once; choosing the option executes
// targetBlock of the same flowchart.
class Menu : public Command {
  public:
    static void describe(engine::TypeBuilder<Menu>& t);
    std::string text;
    std::string description;
    std::string targetBlock;
    MenuDialog* setMenuDialog = nullptr;

    void onEnter() override;
    void check(LoadContext& ctx) const override;
    std::string summary() const override { return text + " -> " + targetBlock; }
};

}  // namespace flow
