/*
 * Either tests a further condition or skips the rest of the structure, depending on whether
 * Condition::onFalse marked the jump that led here.
 */
#include "flow/commands/ElseIf.h"

#include "flow/Block.h"
#include "flow/CommandRegistry.h"

namespace flow {

void ElseIf::onEnter() {
    Block* b = parentBlock();
    // Not marked means the branch above was taken and has finished, so the condition must not be
    // evaluated even if it would hold.
    if (b && !b->enteredByConditionJump()) {
        int end = findEnd(*b, commandIndex());
        continueAt(end < 0 ? b->commandCount() : end + 1);
        return;
    }
    if (evaluate())
        continueNext();
    else
        onFalse();
}

void ElseIf::describe(engine::TypeBuilder<ElseIf>& t) {
    t.name("ElseIf")
        .field("variable", &ElseIf::variable)
        .field("compareOperator", &ElseIf::compareOperator)
        .field("value", &ElseIf::value);
}

static const engine::TypeRegistrar<ElseIf> registrar;

}  // namespace flow
