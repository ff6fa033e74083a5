/*
 * Shows one wallet balance as text and keeps it current. Enabling maps the configured type to an
 * event kind and a balance, writes the label once and then subscribes; later broadcasts reach the
 * same writing code when their kind matches. Disabling drops the subscription, and the next
 * enabling reads the balance afresh.
 */
#include "state/UpdateValue.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "state/MessengerConstants.h"
#include "state/StoreConstants.h"

namespace state {

void UpdateValue::onEnable() {
    int balance = 0;
    switch (type) {
        case ValueType::Coin:
            s_type = "coins";
            balance = StoreConstants::totalCoins();
            break;
        case ValueType::Hint:
            s_type = "hints";
            balance = StoreConstants::totalAvailableHints();
            break;
        case ValueType::Passes:
            s_type = "passes";
            balance = StoreConstants::totalMoves();
            break;
        default:
            engine::Log::error("UpdateValue on " + gameObject()->path() + ": unknown value type " +
                               std::to_string(static_cast<int>(type)) + "; the label follows nothing");
            // Removes the kind left by an earlier enabling; the return below then skips the
            // subscription.
            s_type.clear();
            return;
    }
    // Broadcasts report only later changes, so the current balance has to be written here.
    show(balance);
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(MessengerConstants::VALUE_UPDATE);
    // The handler captures this, so the subscription must not outlive the component; onDisable
    // resets it.
    listener_ = messenger.addListener<std::string, int>(
        MessengerConstants::VALUE_UPDATE,
        [this](std::string kind, int value) { onValueUpdate(kind, value); });
}

void UpdateValue::onDisable() { listener_.reset(); }

void UpdateValue::onValueUpdate(const std::string& kind, int value) {
    if (kind == s_type) show(value);
}

engine::Text* UpdateValue::label() {
    auto* text = gameObject()->getComponent<engine::Text>();
    // Logged once per component, because each matching broadcast asks for the label again.
    if (!text && !warnedNoText_) {
        warnedNoText_ = true;
        engine::Log::error("UpdateValue on " + gameObject()->path() +
                           ": the object has no Text to show the balance");
    }
    return text;
}

void UpdateValue::show(int value) {
    if (auto* text = label()) text->text = std::to_string(value);
}

void UpdateValue::describe(engine::TypeBuilder<UpdateValue>& t) {
    t.name("UpdateValue").field("valueType", &UpdateValue::type);
}

static const engine::TypeRegistrar<UpdateValue> registrar;

}  // namespace state
