/*
 * Binds each menu option to a free button and, when one is clicked, closes the menu and starts the
 * option's block. Each entry of options_ holds the button, its click listener and the target; the
 * listener knows its option only by position, which stays right because entries are appended and
 * then dropped all together. The list of living dialogs, the active dialog and the payment gate
 * are shared by all dialogs, so a remembered dialog can be checked before it is used.
 */
#include "flow/MenuDialog.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Block.h"
#include "flow/SayDialog.h"

namespace flow {
namespace {
// Filled by the constructor and emptied by the destructor. As a function static the list exists
// from its first use, whatever the order in which other statics are set up.
std::vector<MenuDialog*>& live() {
    static std::vector<MenuDialog*> list;
    return list;
}
MenuDialog*& active() {
    static MenuDialog* dialog = nullptr;
    return dialog;
}
MenuDialog::PaymentGate& gate() {
    static MenuDialog::PaymentGate fn;
    return fn;
}

// Shows the price on the button's "Price" child for a paid option and hides it for a free one.
void showPrice(engine::Button* button, int price) {
    engine::GameObject* tag = button->gameObject()->find(MenuDialog::priceObjectName);
    if (!tag) {
        if (price > 0)
            engine::Log::warning("menu button " + button->gameObject()->path() +
                                 " has no \"Price\" child; the option's price " + std::to_string(price) +
                                 " is not shown");
        return;
    }
    tag->setActive(price > 0);
    if (price > 0)
        if (auto* amount = tag->getComponentInChildren<engine::Text>(true))
            amount->text = std::to_string(price);
    // The option's label (the child "Label", as wide as its button) moves aside for the price tag, so
    // that a long option and its price do not overlap.
    auto* buttonRect = button->gameObject()->getComponent<engine::RectTransform>();
    auto* tagRect = tag->getComponent<engine::RectTransform>();
    engine::GameObject* label = button->gameObject()->find("Label");
    auto* labelRect = label ? label->getComponent<engine::RectTransform>() : nullptr;
    if (!buttonRect || !tagRect || !labelRect) return;
    // With a button 300 wide and a tag 60 wide, reserve is 70: the label becomes 230 wide and
    // moves 35 to the left, so a centred label keeps its left edge and gives up 70 on the right. A
    // free option has reserve 0, which puts a reused button's label back to full width.
    const float reserve = price > 0 ? tagRect->sizeDelta.x + 10 : 0;
    labelRect->sizeDelta.x = buttonRect->sizeDelta.x - reserve;
    labelRect->anchoredPosition.x = -reserve / 2;
}
}  // namespace

void MenuDialog::setPaymentGate(PaymentGate g) { gate() = std::move(g); }
void MenuDialog::resetPaymentGate() { gate() = nullptr; }

MenuDialog::MenuDialog() { live().push_back(this); }
MenuDialog::~MenuDialog() {
    std::erase(live(), this);
    if (active() == this) active() = nullptr;
}

// Compares addresses without following the pointer, so it can be asked about a dialog that is
// already destroyed.
bool MenuDialog::isLive(const MenuDialog* dialog) {
    return dialog && std::find(live().begin(), live().end(), dialog) != live().end();
}
MenuDialog* MenuDialog::activeMenuDialog() { return isLive(active()) ? active() : nullptr; }
void MenuDialog::setActiveMenuDialog(MenuDialog* dialog) { active() = dialog; }

MenuDialog* MenuDialog::getMenuDialog() {
    MenuDialog* d = activeMenuDialog();
    // A dialog whose object is about to be destroyed is passed over, and the search below then
    // replaces it as the active one.
    if (d && d->gameObject() && !d->gameObject()->pendingDestroy()) return d;
    if (!engine::Engine::hasCurrent()) return nullptr;
    d = engine::Engine::current().findComponent<MenuDialog>(true);
    active() = d;
    return d;
}

// A button on the menu's own object is left alone here, in addOption and in clear(), since
// switching that object would switch the whole menu.
void MenuDialog::awake() {
    // Unused option buttons stay hidden.
    for (engine::Button* b : buttons)
        if (b && b->gameObject() != gameObject()) b->gameObject()->setActive(false);
}

void MenuDialog::onDestroy() {
    options_.clear();
    if (active() == this) active() = nullptr;
}

void MenuDialog::show(bool visible) {
    if (gameObject() && gameObject()->activeSelf() != visible) gameObject()->setActive(visible);
    // The speech dialog's continue button would do nothing while a choice waits.
    if (SayDialog* say = SayDialog::getSayDialog()) say->setContinueVisible(!visible);
}

bool MenuDialog::addOption(const std::string& text, Block* target, int price) {
    engine::Button* free = nullptr;
    for (engine::Button* b : buttons) {
        if (!b) continue;
        // A button counts as used while an entry of options_ holds it, so options fill the buttons
        // in list order and null entries are skipped.
        bool used =
            std::any_of(options_.begin(), options_.end(), [b](const Option& o) { return o.button == b; });
        if (!used) {
            free = b;
            break;
        }
    }
    if (!free) {
        engine::Log::error("menu " + (gameObject() ? gameObject()->path() : std::string("?")) +
                           ": no free button for the option \"" + text + "\" (" +
                           std::to_string(buttons.size()) + " buttons)");
        return false;
    }
    show(true);
    if (free->gameObject() != gameObject()) free->gameObject()->setActive(true);
    if (auto* label = free->gameObject()->getComponentInChildren<engine::Text>(true)) label->text = text;
    showPrice(free, price);
    // Taken before the push, so it equals the new entry's position: with two options present the
    // third gets 2 and its click calls choose(2).
    int index = static_cast<int>(options_.size());
    // The raw pointer cannot tell whether the block was destroyed while the menu waited; the token
    // can, and choose() checks it.
    std::weak_ptr<char> alive = target ? target->aliveToken() : std::weak_ptr<char>();
    options_.push_back(
        {free, free->addListener([this, index] { choose(index); }), text, target, price, alive});
    return true;
}

int MenuDialog::optionPrice(int index) const {
    if (index < 0 || index >= optionCount()) return 0;
    return options_[static_cast<size_t>(index)].price;
}

void MenuDialog::clear() {
    for (auto& o : options_) {
        o.listener.reset();
        // Price 0 hides the tag and widens the label again, so the next option on this button
        // starts from the plain layout.
        showPrice(o.button, 0);
        if (o.button->gameObject() != gameObject()) o.button->gameObject()->setActive(false);
    }
    options_.clear();
}

std::vector<std::string> MenuDialog::optionTexts() const {
    std::vector<std::string> out;
    for (auto& o : options_) out.push_back(o.text);
    return out;
}

void MenuDialog::choose(int index) {
    if (index < 0 || index >= optionCount()) return;
    // What the option does outlives clear(), which drops the options.
    const std::string text = options_[index].text;
    Block* target = options_[index].target;
    const int price = options_[index].price;
    const std::weak_ptr<char> targetAlive = options_[index].targetAlive;
    // Asked before anything is cleared, so a refusal leaves options and listeners as they were.
    // Free options never reach the gate.
    if (price > 0 && gate() && !gate()(price)) {
        engine::Log::info("menu option \"" + text + "\" costs " + std::to_string(price) +
                          " coins the player cannot pay; the menu stays open");
        return;
    }
    // The menu is closed before the target runs, because the block may add options of its own;
    // closing afterwards would wipe them.
    clear();
    if (SayDialog* say = SayDialog::getSayDialog(); say && !say->isBusy()) say->show(false);
    show(false);
    if (target && !targetAlive.expired())
        target->execute(0);
    else if (target)
        engine::Log::warning("menu option \"" + text + "\": its block no longer exists");
}

void MenuDialog::describe(engine::TypeBuilder<MenuDialog>& t) {
    t.name("MenuDialog")
        .resetWith([] {
            setActiveMenuDialog(nullptr);
            resetPaymentGate();
        })
        .field("buttons", &MenuDialog::buttons);
}

static const engine::TypeRegistrar<MenuDialog> registrar;

}  // namespace flow
