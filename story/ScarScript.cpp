/*
 * Shows or hides the scar's sprite by the chapter number read at each enabling; a chapter change
 * while the object stays enabled alters nothing.
 */
#include "story/ScarScript.h"

#include "engine/ComponentRegistry.h"

#include "state/GameConstants.h"
#include "story/AccessoryScript.h"

namespace story {

void ScarScript::onEnable() {
    const int chapter = state::GameConstants::currentChapterNumber();
    AccessoryScript::showSprite(*gameObject(), chapter == 9 || chapter == 10 || chapter == 12);
}

void ScarScript::describe(engine::TypeBuilder<ScarScript>& t) { t.name("ScarScript"); }

static const engine::TypeRegistrar<ScarScript> registrar;

}  // namespace story
