/*
 * Shows one hair object out of a list, chosen by a style number. The number comes from the stored
 * look when the component is enabled and afterwards from the change event; both routes end in
 * changeHair. The subscription lasts from enabling until disabling or destruction.
 */
#include "avatar/HairStyleInGameScript.h"

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace avatar {

void HairStyleInGameScript::onEnable() {
    defaultStyle = AvatarCustomizationConstants::hairStyle();
    changeHair(defaultStyle);
    // A subscription that is still held is kept, so enabling twice does not add a second listener.
    // Without a running engine the stored style has still been applied above.
    if (listener_ || !engine::Engine::hasCurrent()) return;
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(AvatarCustomizationConstants::HAIR_STYLE_CHANGE);
    listener_ = messenger.addListener<int>(AvatarCustomizationConstants::HAIR_STYLE_CHANGE,
                                           [this](int style) { changeHair(style); });
}

void HairStyleInGameScript::onDisable() { stopListening(); }
void HairStyleInGameScript::onDestroy() { stopListening(); }

// The listener captures this, so it must be dropped before the component goes away. An empty
// listener_ also lets the next onEnable subscribe again.
void HairStyleInGameScript::stopListening() { listener_.reset(); }

void HairStyleInGameScript::changeHair(int style) {
    for (engine::GameObject* hair : hairStyles)
        if (hair) hair->setActive(false);
    // With four hair objects the valid styles are 0 to 3; -1 or 100 ends here.
    if (style < 0 || style >= static_cast<int>(hairStyles.size())) {
        engine::Log::info("look: " + (gameObject() ? gameObject()->path() : std::string()) +
                          ": no hair object for style " + std::to_string(style) +
                          "; every hair object is hidden");
        return;
    }
    if (engine::GameObject* hair = hairStyles[static_cast<size_t>(style)])
        hair->setActive(true);
    else
        engine::Log::error("look: " + (gameObject() ? gameObject()->path() : std::string()) +
                           ": hair object " + std::to_string(style) + " is missing");
}

void HairStyleInGameScript::describe(engine::TypeBuilder<HairStyleInGameScript>& t) {
    t.name("HairStyleInGameScript")
        .field("hairStyles", &HairStyleInGameScript::hairStyles)
        .field("defaultStyle", &HairStyleInGameScript::defaultStyle)
        .op("changeHair", &HairStyleInGameScript::changeHair);
}

static const engine::TypeRegistrar<HairStyleInGameScript> registrar;

}  // namespace avatar
