/*
 * Registers the eye colour panel with the engine, taking its fields from the description in
 * ColorCustomizationScript.
 */
#include "avatar/EyeColorCustomizationScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void EyeColorCustomizationScript::describe(engine::TypeBuilder<EyeColorCustomizationScript>& t) {
    t.name("EyeColorCustomizationScript").base<ColorCustomizationScript>();
}

static const engine::TypeRegistrar<EyeColorCustomizationScript> registrar;

}  // namespace avatar
