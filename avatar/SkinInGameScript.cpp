/*
 * Registers the in-game skin tint by name; the base class works from its palette.
 */
#include "avatar/SkinInGameScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void SkinInGameScript::describe(engine::TypeBuilder<SkinInGameScript>& t) {
    t.name("SkinInGameScript").base<LookColorScript>();
}

static const engine::TypeRegistrar<SkinInGameScript> registrar;

}  // namespace avatar
