/*
 * Registers SetAnimationCommand by name and takes its fields from SetAnimationCommandBase, which
 * also does the work when it runs.
 */
#include "story/SetAnimationCommand.h"

#include "flow/Character.h"
#include "flow/CommandRegistry.h"

namespace story {

void SetAnimationCommand::describe(engine::TypeBuilder<SetAnimationCommand>& t) {
    t.name("SetAnimationCommand").base<SetAnimationCommandBase>();
}

static const engine::TypeRegistrar<SetAnimationCommand> registrar;

}  // namespace story
