#include "avatar/EyeClosedScript.h"

#include "engine/ComponentRegistry.h"

namespace avatar {

void EyeClosedScript::describe(engine::TypeBuilder<EyeClosedScript>& t) {
    // The eyelids keep no colour of their own: only the change operation.
    t.name("EyeClosedScript").op("changeColor", &EyeClosedScript::changeColor);
}

static const engine::TypeRegistrar<EyeClosedScript> registrar;

}  // namespace avatar
