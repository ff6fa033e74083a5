#include "localization/TextLocalize.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "localization/TextLocalization.h"
#include "localization/Utf8Text.h"

namespace localization {

void TextLocalize::awake() {
    label = gameObject()->getComponent<engine::Text>();
    // A label switched off by code keeps whatever text the code wrote into it, also when the language
    // changes.
    if (!listenerId_)
        listenerId_ = TextLocalization::addLocalizationChangedListener([this] {
            if (enabled()) localize();
        });
}

void TextLocalize::onEnable() { localize(); }

void TextLocalize::start() { localize(); }

void TextLocalize::onDestroy() { listenerId_.reset(); }

void TextLocalize::localize() {
    // The text element is looked up again each time, so a label added after this component is found too.
    label = gameObject() ? gameObject()->getComponent<engine::Text>() : nullptr;
    if (!label) return;
    if (key.empty()) key = label->text;
    if (key.empty()) return;
    std::string text = TextLocalization::Get(key);
    if (text.empty()) return;
    label->text = allCaps ? Utf8Text::toUpper(text) : text;
}

void TextLocalize::describe(engine::TypeBuilder<TextLocalize>& t) {
    t.name("TextLocalize")
        .field("key", &TextLocalize::key)
        .field("allCaps", &TextLocalize::allCaps)
        .op("localize", &TextLocalize::localize);
}

static const engine::TypeRegistrar<TextLocalize> registrar;

}  // namespace localization
