/*
 * Registers the lip colour panel with the engine, reusing the panel fields that
 * ColorCustomizationScript describes.
 */
#include "avatar/LipCustomizationScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void LipCustomizationScript::describe(engine::TypeBuilder<LipCustomizationScript>& t) {
    t.name("LipCustomizationScript").base<ColorCustomizationScript>();
}

static const engine::TypeRegistrar<LipCustomizationScript> registrar;

}  // namespace avatar
