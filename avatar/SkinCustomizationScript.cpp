/*
 * Registers the skin panel under its type name; behaviour comes from the base, steered by the
 * palette override.
 */
#include "avatar/SkinCustomizationScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void SkinCustomizationScript::describe(engine::TypeBuilder<SkinCustomizationScript>& t) {
    t.name("SkinCustomizationScript").base<ColorCustomizationScript>();
}

static const engine::TypeRegistrar<SkinCustomizationScript> registrar;

}  // namespace avatar
