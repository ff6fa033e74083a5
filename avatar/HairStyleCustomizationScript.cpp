/*
 * Sets up the hair style buttons and handles taps on them. wire either gives a button its icon and
 * a handler for its style, or hides it and ends the wiring when the story's icons have run out.
 * The handler calls hairStyleSelected, which tells the listeners, stores the style and moves the
 * outline.
 */
#include "avatar/HairStyleCustomizationScript.h"

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace avatar {

using Constants = AvatarCustomizationConstants;

const std::vector<std::shared_ptr<engine::Sprite>>* HairStyleCustomizationScript::icons(int story) const {
    switch (story) {
        case 12:
            return &Story12hairicons;
        case 13:
            return &Story13hairicons;
        case 14:
            return &Story14hairicons;
        default:
            // Null means the story has no icon list, so wire neither changes the picture nor hides
            // the button.
            return nullptr;
    }
}

std::function<void()> HairStyleCustomizationScript::wire(engine::Button& button, int index, bool& stop) {
    if (const auto* list = icons(state::GameConstants::currentStoryNumber())) {
        // With three icons, index 3 is the first button to be hidden; the empty function returned
        // for it means it has no tap action.
        if (index >= static_cast<int>(list->size())) {
            button.gameObject()->setActive(false);
            stop = true;
            return {};
        }
        setIcon(button, (*list)[static_cast<size_t>(index)]);
    }
    const int style = Constants::hairStyleForButton(button.gameObject()->name());
    engine::GameObject* object = button.gameObject();
    return [this, style, object] { hairStyleSelected(style, object); };
}

bool HairStyleCustomizationScript::isStoredChoice(const engine::GameObject& button) const {
    // Without a stored style no button counts as the choice.
    if (!state::Prefs::hasKey(Constants::hairStyleKey())) return false;
    return Constants::hairStyleForButton(button.name()) ==
           state::Prefs::getInt(Constants::hairStyleKey(), -1);
}

void HairStyleCustomizationScript::hairStyleSelected(int style, engine::GameObject* button) {
    if (style < 0) return;
    // The event goes out before the style is stored, so listeners must use the style passed to
    // them, as HairStyleInGameScript does.
    engine::Engine::current().messenger().broadcast(Constants::HAIR_STYLE_CHANGE, style);
    Constants::setHairStyle(style);
    moveOutline(button);
}

void HairStyleCustomizationScript::describe(engine::TypeBuilder<HairStyleCustomizationScript>& t) {
    t.name("HairStyleCustomizationScript")
        .field("outlineImage", &HairStyleCustomizationScript::outlineImage)
        .field("Story12hairicons", &HairStyleCustomizationScript::Story12hairicons)
        .field("Story13hairicons", &HairStyleCustomizationScript::Story13hairicons)
        .field("Story14hairicons", &HairStyleCustomizationScript::Story14hairicons);
}

static const engine::TypeRegistrar<HairStyleCustomizationScript> registrar;

}  // namespace avatar
