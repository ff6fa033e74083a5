/*
 * Enters the branch below when the inherited evaluate returns true and otherwise leaves the choice
 * of the next command to Condition::onFalse.
 */
#include "flow/commands/If.h"

#include "flow/CommandRegistry.h"

namespace flow {

void If::onEnter() {
    if (evaluate())
        continueNext();
    else
        onFalse();
}

void If::describe(engine::TypeBuilder<If>& t) {
    t.name("If")
        .field("variable", &If::variable)
        .field("compareOperator", &If::compareOperator)
        .field("value", &If::value);
}

static const engine::TypeRegistrar<If> registrar;

}  // namespace flow
