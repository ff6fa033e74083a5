/*
 * Registers SayAnimationStatic so that it can be found by name; its fields come from the
 * SayAnimationCommand base.
 */
#include "story/SayAnimationStatic.h"

#include "flow/CommandRegistry.h"

namespace story {

void SayAnimationStatic::describe(engine::TypeBuilder<SayAnimationStatic>& t) {
    t.name("SayAnimationStatic").base<SayAnimationCommand>();
}

static const engine::TypeRegistrar<SayAnimationStatic> registrar;

}  // namespace story
