/*
 * Registers SayAnimation with the fields that SayAnimationCommand describes and adds none of its
 * own.
 */
#include "story/SayAnimation.h"

#include "flow/CommandRegistry.h"

namespace story {

void SayAnimation::describe(engine::TypeBuilder<SayAnimation>& t) {
    t.name("SayAnimation").base<SayAnimationCommand>();
}

static const engine::TypeRegistrar<SayAnimation> registrar;

}  // namespace story
