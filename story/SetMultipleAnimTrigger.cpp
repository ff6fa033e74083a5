/*
 * Fires the names held in the two inputs, primary first, and continues in the same call. Without
 * an animator nothing is fired, but the block still goes on.
 */
#include "story/SetMultipleAnimTrigger.h"
#include "flow/CommandRegistry.h"

#include "engine/Animator.h"

namespace story {

void SetMultipleAnimTrigger::onEnter() {
    if (animator()) {
        fire(_parameterNamePrimary.value(flowchart()));
        fire(_parameterNameSecondary.value(flowchart()));
    }
    continueNext();
}

std::string SetMultipleAnimTrigger::summaryDetail() const {
    // Shows the constant texts, while onEnter reads the values through the flowchart.
    return _parameterNamePrimary.constant + " " + _parameterNameSecondary.constant;
}

void SetMultipleAnimTrigger::describe(engine::TypeBuilder<SetMultipleAnimTrigger>& t) {
    t.name("SetMultipleAnimTrigger")
        .base<AnimTriggerCommand>()
        .field("_parameterNamePrimary", &SetMultipleAnimTrigger::_parameterNamePrimary)
        .field("_parameterNameSecondary", &SetMultipleAnimTrigger::_parameterNameSecondary);
}

static const engine::TypeRegistrar<SetMultipleAnimTrigger> registrar;

}  // namespace story
