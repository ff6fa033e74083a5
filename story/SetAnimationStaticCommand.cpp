/*
 * Registers SetAnimationStaticCommand by name over SetAnimationCommandBase; only the constructor
 * arguments in its header set it apart from the other set-animation commands.
 */
#include "story/SetAnimationStaticCommand.h"

#include "flow/Character.h"
#include "flow/CommandRegistry.h"

namespace story {

void SetAnimationStaticCommand::describe(engine::TypeBuilder<SetAnimationStaticCommand>& t) {
    t.name("SetAnimationStaticCommand").base<SetAnimationCommandBase>();
}

static const engine::TypeRegistrar<SetAnimationStaticCommand> registrar;

}  // namespace story
