/*
 * Registers SetAnimationStaticCommand_UP_DOWN by name over SetAnimationCommandBase, which holds
 * the fields and runs the command with the list chosen in the constructor.
 */
#include "story/SetAnimationStaticCommand_UP_DOWN.h"

#include "flow/Character.h"
#include "flow/CommandRegistry.h"

namespace story {

void SetAnimationStaticCommand_UP_DOWN::describe(engine::TypeBuilder<SetAnimationStaticCommand_UP_DOWN>& t) {
    t.name("SetAnimationStaticCommand_UP_DOWN").base<SetAnimationCommandBase>();
}

static const engine::TypeRegistrar<SetAnimationStaticCommand_UP_DOWN> registrar;

}  // namespace story
