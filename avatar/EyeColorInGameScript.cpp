/*
 * Registers the eye tinting component; its field and operation come from the description in
 * LookColorScript.
 */
#include "avatar/EyeColorInGameScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void EyeColorInGameScript::describe(engine::TypeBuilder<EyeColorInGameScript>& t) {
    t.name("EyeColorInGameScript").base<LookColorScript>();
}

static const engine::TypeRegistrar<EyeColorInGameScript> registrar;

}  // namespace avatar
