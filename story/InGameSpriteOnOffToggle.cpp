/*
 * Shows or hides its object's sprite, first from stored preferences and then from broadcast texts.
 * onEnable settles the starting state before it subscribes, and onDisable drops the subscription,
 * so the listener, which captures this object, is held only while the component is enabled.
 */
#include "story/InGameSpriteOnOffToggle.h"

#include "engine/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/Prefs.h"
#include "story/AccessoryScript.h"
#include "story/StoryPurchases.h"

namespace story {

void InGameSpriteOnOffToggle::onEnable() {
    if (!item.empty()) {
        // Both preferences default to false, so an accessory that was bought but not put on starts
        // hidden.
        isOn = state::Prefs::getBool(StoryPurchases::unlockedKey(item), false) &&
               state::Prefs::getBool(StoryPurchases::wearKey(item), false);
        AccessoryScript::showSprite(*gameObject(), isOn);
    }
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(wearItemEvent);
    listener_ =
        messenger.addListener<std::string>(wearItemEvent, [this](const std::string& t) { wearItem(t); });
}

void InGameSpriteOnOffToggle::onDisable() { listener_.reset(); }

void InGameSpriteOnOffToggle::wearItem(const std::string& text) {
    const auto split = text.find('_');
    if (split == std::string::npos) {
        engine::Log::error("\"WearItem\" with \"" + text + "\": the text is written NAME_STATE (ON or off)");
        return;
    }
    const std::string name = text.substr(0, split);
    std::string state = text.substr(split + 1);
    // Text after a second underscore is dropped: "Hat_ON_2" gives the name "Hat" and the state
    // "ON".
    if (auto next = state.find('_'); next != std::string::npos) state = state.substr(0, next);
    isOn = state == "ON" || state == "On" || state == "on";
    // isOn has already taken the new state here, whichever object was named; only the sprite
    // depends on a match.
    if (name == gameObject()->name()) AccessoryScript::showSprite(*gameObject(), isOn);
}

void InGameSpriteOnOffToggle::describe(engine::TypeBuilder<InGameSpriteOnOffToggle>& t) {
    t.name("InGameSpriteOnOffToggle")
        .field("isOn", &InGameSpriteOnOffToggle::isOn)
        .field("item", &InGameSpriteOnOffToggle::item)
        .op("wearItem", &InGameSpriteOnOffToggle::wearItem);
}

static const engine::TypeRegistrar<InGameSpriteOnOffToggle> registrar;

}  // namespace story
