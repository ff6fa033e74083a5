/*
 * Wires a panel's buttons on enabling and drops the wiring on disabling. The derived class
 * supplies each tap action through wire and marks the stored choice, where the outline is then
 * placed. The subscriptions in listeners_ keep the taps connected.
 */
#include "avatar/SwatchPanelScript.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace avatar {

void SwatchPanelScript::onEnable() {
    // Clears earlier wiring first, so enabling twice does not make one tap act twice.
    unwire();
    int index = 0;
    for (engine::Button* button : gameObject()->getComponentsInChildren<engine::Button>(true)) {
        bool stop = false;
        std::function<void()> action = wire(*button, index, stop);
        if (stop) break;
        // Counts buttons without an action too: if button 0 gets none, the next is still index 1.
        ++index;
        if (!action) continue;
        listeners_.push_back(button->addListener(std::move(action)));
        if (isStoredChoice(*button->gameObject())) moveOutline(button->gameObject());
    }
}

void SwatchPanelScript::onDisable() { unwire(); }

void SwatchPanelScript::unwire() {
    // A button destroyed on its own took its listener along.
    listeners_.clear();
}

void SwatchPanelScript::moveOutline(engine::GameObject* button) {
    if (!outlineImage || !outlineImage->gameObject()) {
        engine::Log::error("look customization: " + gameObject()->path() + " has no selection outline");
        return;
    }
    engine::GameObject* outline = outlineImage->gameObject();
    if (!button || outline->parent() == button) return;
    outline->setParent(button);
    // As last child, the outline leaves child(0), where setIcon looks for the icon image, to the
    // button's own content.
    outline->setAsLastSibling();
}

void SwatchPanelScript::setIcon(engine::Button& button, const std::shared_ptr<engine::Sprite>& icon) {
    engine::GameObject* first = button.gameObject()->child(0);
    engine::Image* image = first ? first->getComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Log::error("look customization: button " + button.gameObject()->path() +
                           " has no image in its first child for its icon");
        return;
    }
    image->sprite = icon;
}

}  // namespace avatar
