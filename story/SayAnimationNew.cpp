/*
 * Registers SayAnimationNew under its own name, with its fields and behaviour taken from
 * SayAnimationCommand.
 */
#include "story/SayAnimationNew.h"

#include "flow/CommandRegistry.h"

namespace story {

void SayAnimationNew::describe(engine::TypeBuilder<SayAnimationNew>& t) {
    t.name("SayAnimationNew").base<SayAnimationCommand>();
}

static const engine::TypeRegistrar<SayAnimationNew> registrar;

}  // namespace story
