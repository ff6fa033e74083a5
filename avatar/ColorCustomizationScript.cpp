/*
 * Shared behaviour of the colour swatch panels: palette() decides which stored keys and which
 * change event a panel uses. wire() turns each swatch button into a click action, and
 * isStoredChoice tells whether a button is the saved one. A click broadcasts the colour, saves its
 * code and number and moves the outline.
 */
#include "avatar/ColorCustomizationScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "state/Prefs.h"

namespace avatar {

using Constants = AvatarCustomizationConstants;

std::function<void()> ColorCustomizationScript::wire(engine::Button& button, int /*index*/, bool& /*stop*/) {
    // The number and colour are worked out from the button's name once, at wiring, and copied into
    // the closure. The closure also holds this, so it must not outlive the component.
    const int number = Constants::swatchNumber(button.gameObject()->name());
    const std::string code = Constants::swatchColor(palette(), number);
    engine::GameObject* object = button.gameObject();
    return [this, code, number, object] { colorSelected(code, number, object); };
}

bool ColorCustomizationScript::isStoredChoice(const engine::GameObject& button) const {
    const std::string key = Constants::numberKey(palette());
    if (!state::Prefs::hasKey(key)) return false;
    const int number = Constants::swatchNumber(button.name());
    // Zero is also the fallback of getInt, so a swatch numbered 0 never counts as the stored
    // choice.
    return number != 0 && number == state::Prefs::getInt(key, 0);
}

void ColorCustomizationScript::colorSelected(const std::string& code, int number,
                                             engine::GameObject* button) {
    // A swatch without a colour changes nothing: no broadcast, no saved value and no outline move.
    if (code.empty()) return;
    const auto p = palette();
    engine::Engine::current().messenger().broadcast(Constants::changeEvent(p), code);
    state::Prefs::setString(Constants::colorKey(p), code);
    moveOutline(button);
    state::Prefs::setInt(Constants::numberKey(p), number);
    if (p == Constants::Palette::Hair)
        engine::Log::info("HAIR COLOR CUSTOM" + code + " " + state::Prefs::getString(Constants::colorKey(p)));
}

void ColorCustomizationScript::describe(engine::TypeBuilder<ColorCustomizationScript>& t) {
    t.field("outlineImage", &ColorCustomizationScript::outlineImage);
}

}  // namespace avatar
