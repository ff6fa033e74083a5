/*
 * Registers the lip tinting component, which takes its description from the base class
 * LookColorScript.
 */
#include "avatar/LipInGameScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void LipInGameScript::describe(engine::TypeBuilder<LipInGameScript>& t) {
    t.name("LipInGameScript").base<LookColorScript>();
}

static const engine::TypeRegistrar<LipInGameScript> registrar;

}  // namespace avatar
