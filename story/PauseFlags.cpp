/*
 * Exposes both pause flags as properties bound to the session's own storage, not to copies.
 */
#include "story/PauseFlags.h"

#include "engine/TypeRegistry.h"

namespace story {

void PauseFlags::describe(engine::TypeBuilder<PauseFlags>& t) {
    t.name("PauseFlags").property("isPauseOn", &isPauseOn).property("isDressScreenOn", &isDressScreenOn);
}
static const engine::TypeRegistrar<PauseFlags> registrar;

}  // namespace story
