#include "flow/commands/ElseIf.h"

#include "flow/Block.h"

namespace flow {

void ElseIf::onEnter() {
    Block* b = parentBlock();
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

}  // namespace flow
