/*
 * Registers the hair colour panel by name; the shared panel description is pulled in from its base
 * class ColorCustomizationScript.
 */
#include "avatar/HairColorCustomizationScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void HairColorCustomizationScript::describe(engine::TypeBuilder<HairColorCustomizationScript>& t) {
    t.name("HairColorCustomizationScript").base<ColorCustomizationScript>();
}

static const engine::TypeRegistrar<HairColorCustomizationScript> registrar;

}  // namespace avatar
