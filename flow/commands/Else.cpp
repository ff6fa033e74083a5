/*
 * Ends a taken branch that runs onto the Else by jumping behind the matching End; a false
 * condition does not enter this command, as Condition::onFalse jumps past it.
 */
#include "flow/commands/Else.h"

#include "flow/Block.h"
#include "flow/CommandRegistry.h"
#include "flow/commands/Condition.h"

namespace flow {

void Else::onEnter() {
    Block* b = parentBlock();
    if (!b) return continueNext();
    int end = Condition::findEnd(*b, commandIndex());
    // Without an End the rest of the block counts as the Else branch, so the jump goes to the
    // block's end.
    continueAt(end < 0 ? b->commandCount() : end + 1);
}

void Else::describe(engine::TypeBuilder<Else>& t) { t.name("Else"); }

static const engine::TypeRegistrar<Else> registrar;

}  // namespace flow
