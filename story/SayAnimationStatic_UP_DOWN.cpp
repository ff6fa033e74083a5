/*
 * Registers SayAnimationStatic_UP_DOWN by name on top of SayAnimationCommand; the rules that set
 * it apart are constructor arguments.
 */
#include "story/SayAnimationStatic_UP_DOWN.h"

#include "flow/CommandRegistry.h"

namespace story {

void SayAnimationStatic_UP_DOWN::describe(engine::TypeBuilder<SayAnimationStatic_UP_DOWN>& t) {
    t.name("SayAnimationStatic_UP_DOWN").base<SayAnimationCommand>();
}

static const engine::TypeRegistrar<SayAnimationStatic_UP_DOWN> registrar;

}  // namespace story
