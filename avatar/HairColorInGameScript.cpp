/*
 * Makes the hair tinting component known to the engine, with the field and operation
 * LookColorScript describes.
 */
#include "avatar/HairColorInGameScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void HairColorInGameScript::describe(engine::TypeBuilder<HairColorInGameScript>& t) {
    t.name("HairColorInGameScript").base<LookColorScript>();
}

static const engine::TypeRegistrar<HairColorInGameScript> registrar;

}  // namespace avatar
