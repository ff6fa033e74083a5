/*
 * Closes its own object on the back key and holds the shared popup flag for as long as it is
 * enabled.
 */
#include "screens/PopupDisabler.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/OrriBackButtonHelper.h"

namespace screens {

void PopupDisabler::onEnable() { OrriBackButtonHelper::ispopupOn = true; }

void PopupDisabler::onDisable() { OrriBackButtonHelper::ispopupOn = false; }

void PopupDisabler::update() {
    if (!engine::Engine::current().backPressedThisFrame()) return;
    engine::Log::info("popup: closed by the back key: " + gameObject()->path());
    // Closing the popup lets onDisable() clear ispopupOn, so the flag alone could not keep this
    // key press from the general back action.
    OrriBackButtonHelper::consumeBackKey();
    gameObject()->setActive(false);
}

void PopupDisabler::describe(engine::TypeBuilder<PopupDisabler>& t) { t.name("PopupDisabler"); }

static const engine::TypeRegistrar<PopupDisabler> registrar;

}  // namespace screens
