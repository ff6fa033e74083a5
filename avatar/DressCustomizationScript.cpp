/*
 * Gives the dress buttons of a panel their icons and handles taps on them. wire works out a
 * button's dress from its name and the current story and returns a tap handler that already holds
 * it. The handler leads to dressSelected, which stores the dress, announces it and moves the
 * outline, while isStoredChoice compares a button with the stored dress.
 */
#include "avatar/DressCustomizationScript.h"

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

const std::vector<std::shared_ptr<engine::Sprite>>* DressCustomizationScript::icons(int story) const {
    switch (story) {
        case 12:
            return &Story12dressicons;
        case 13:
            return &Story13dressicons;
        case 14:
            return &Story14dressicons;
        default:
            return nullptr;
    }
}

std::function<void()> DressCustomizationScript::wire(engine::Button& button, int index, bool& /*stop*/) {
    const int story = state::GameConstants::currentStoryNumber();
    // The size check keeps a later button from reading past the list: with three icons, index 3
    // keeps the picture it has, as does each button in a story without a list.
    if (const auto* list = icons(story); list && index < static_cast<int>(list->size()))
        setIcon(button, (*list)[static_cast<size_t>(index)]);
    const std::string dress = Constants::dressForButton(button.gameObject()->name(), story);
    engine::GameObject* object = button.gameObject();
    return [this, dress, object] { dressSelected(dress, object); };
}

bool DressCustomizationScript::isStoredChoice(const engine::GameObject& button) const {
    if (!state::Prefs::hasKey(Constants::dressSelectedKey())) return false;
    const std::string dress = Constants::dressForButton(button.name(), 0);
    return !dress.empty() && dress == Constants::dressSelected();
}

void DressCustomizationScript::dressSelected(const std::string& dress, engine::GameObject* button) {
    // The empty code means the button has no dress, so the stored dress and the outline stay as
    // they are.
    if (dress.empty()) return;
    // Stored before the broadcast, so a listener that reads the stored dress finds the new one.
    Constants::setDressSelected(dress);
    engine::Engine::current().messenger().broadcast(Constants::WEAR_DRESS, dress);
    moveOutline(button);
}

void DressCustomizationScript::describe(engine::TypeBuilder<DressCustomizationScript>& t) {
    t.name("DressCustomizationScript")
        .field("outlineImage", &DressCustomizationScript::outlineImage)
        .field("Story12dressicons", &DressCustomizationScript::Story12dressicons)
        .field("Story13dressicons", &DressCustomizationScript::Story13dressicons)
        .field("Story14dressicons", &DressCustomizationScript::Story14dressicons);
}

static const engine::TypeRegistrar<DressCustomizationScript> registrar;

}  // namespace avatar
