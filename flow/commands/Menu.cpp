/*
 * Puts one option into the active menu dialog and moves the block on without waiting for a choice.
 * onEnter looks up the target block, asks the installed resolver for the price and prepares the
 * text before handing all three to the dialog. Missing targets and prices are logged, and the
 * option is still added.
 */
#include "flow/commands/Menu.h"

#include "engine/Log.h"
#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"
#include "flow/MenuDialog.h"
#include "flow/commands/Say.h"

namespace flow {
namespace {
Menu::PriceResolver& resolver() {
    static Menu::PriceResolver fn;
    return fn;
}
}  // namespace

void Menu::setPriceResolver(PriceResolver r) { resolver() = std::move(r); }

std::optional<int> Menu::priceOf(const std::string& key) {
    // An empty key, no resolver and a key the resolver does not know all give nullopt.
    if (key.empty() || !resolver()) return std::nullopt;
    return resolver()(key);
}

void Menu::onEnter() {
    // Switched before the lookup below, so that this option can already go to the dialog named by
    // the command.
    if (setMenuDialog) MenuDialog::setActiveMenuDialog(setMenuDialog);
    MenuDialog* menu = MenuDialog::getMenuDialog();
    Flowchart* fc = flowchart();
    if (menu) {
        Block* target = fc ? fc->findBlock(targetBlock) : nullptr;
        if (!target)
            engine::Log::error("flowchart " + (fc ? fc->displayName() : std::string("?")) +
                               ": menu option \"" + text + "\" leads to a missing block \"" + targetBlock +
                               "\"");
        int price = 0;
        if (!priceKey.empty()) {
            // Tests whether a price exists, not its amount: a known price of 0 is accepted without
            // an error, while an unknown key is logged and leaves the price at 0.
            if (auto p = priceOf(priceKey))
                price = *p;
            else
                engine::Log::error("flowchart " + (fc ? fc->displayName() : std::string("?")) +
                                   ": menu option \"" + text + "\" names an unknown price \"" + priceKey +
                                   "\"");
        }
        // The text is prepared with the variable values of this moment, when the option is added
        // and not when it is chosen.
        menu->addOption(Say::prepareText(text, fc), target, price);
    } else {
        engine::Log::error("flowchart " + (fc ? fc->displayName() : std::string("?")) +
                           ": no menu dialog in the loaded scenes for the option \"" + text + "\"");
    }
    continueNext();
}

void Menu::check(LoadContext& ctx) const {
    // The resolver is tested first because without one priceOf knows no key, and every price key
    // would be reported.
    if (!priceKey.empty() && resolver() && !priceOf(priceKey))
        ctx.problem("price key \"" + priceKey + "\" is not a price of the game (field \"priceKey\")");
    if (targetBlock.empty()) return ctx.problem("no target block (field \"targetBlock\")");
    // The target can only be looked up when the context has a flowchart; otherwise its existence
    // is not checked.
    if (ctx.flowchart && !ctx.flowchart->findBlock(targetBlock))
        ctx.problem("target block \"" + targetBlock + "\" does not exist");
}

void Menu::describe(engine::TypeBuilder<Menu>& t) {
    t.name("Menu")
        .field("text", &Menu::text)
        .field("description", &Menu::description)
        .field("targetBlock", &Menu::targetBlock)
        .field("priceKey", &Menu::priceKey)
        .field("setMenuDialog", &Menu::setMenuDialog);
}

static const engine::TypeRegistrar<Menu> registrar;

}  // namespace flow
