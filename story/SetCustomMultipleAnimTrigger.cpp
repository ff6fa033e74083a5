/*
 * Fires a mouth trigger and then a face-and-body trigger in one call, and goes on to the next
 * command. Each choice is looked up in its own list and passes through its own string input, which
 * supplies the name that is fired. check tests both numbers against the same two lists.
 */
#include "story/SetCustomMultipleAnimTrigger.h"
#include "flow/CommandRegistry.h"

#include "flow/LoadContext.h"
#include "story/AnimationNames.h"

namespace story {

void SetCustomMultipleAnimTrigger::onEnter() {
    // Without an animator the inputs are not written either, and the block still continues.
    if (animator()) {
        if (auto name = AnimationNames::triggerName(TriggerList::CustomMultiPrimary, animType))
            _parameterNamePrimary.setValue(flowchart(), *name);
        fire(_parameterNamePrimary.value(flowchart()));
        // Looked up apart from the first choice, so a mouth choice without a name does not hold
        // back this trigger.
        if (auto name = AnimationNames::triggerName(TriggerList::CustomMultiSecondary, animType2))
            _parameterNameSecondary.setValue(flowchart(), *name);
        fire(_parameterNameSecondary.value(flowchart()));
    }
    continueNext();
}

void SetCustomMultipleAnimTrigger::check(flow::LoadContext& ctx) const {
    // Tests the member name, not the trigger name, because a listed choice may have no trigger
    // name and still be valid.
    if (AnimationNames::triggerMember(TriggerList::CustomMultiPrimary, animType).empty())
        ctx.problem("animType " + std::to_string(animType) + " is not a mouth choice (0 to " +
                    std::to_string(AnimationNames::triggerCount(TriggerList::CustomMultiPrimary) - 1) + ")");
    if (AnimationNames::triggerMember(TriggerList::CustomMultiSecondary, animType2).empty())
        ctx.problem("animType2 " + std::to_string(animType2) + " is not a face-and-body choice (0 to " +
                    std::to_string(AnimationNames::triggerCount(TriggerList::CustomMultiSecondary) - 1) +
                    ")");
}

std::string SetCustomMultipleAnimTrigger::summaryDetail() const {
    // Shows the inputs' constant texts, not the choices in animType and animType2.
    return _parameterNamePrimary.constant + " " + _parameterNameSecondary.constant;
}

void SetCustomMultipleAnimTrigger::describe(engine::TypeBuilder<SetCustomMultipleAnimTrigger>& t) {
    t.name("SetCustomMultipleAnimTrigger")
        .base<AnimTriggerCommand>()
        .field("_parameterNamePrimary", &SetCustomMultipleAnimTrigger::_parameterNamePrimary)
        .field("_parameterNameSecondary", &SetCustomMultipleAnimTrigger::_parameterNameSecondary)
        .field("animType", &SetCustomMultipleAnimTrigger::animType)
        .field("animType2", &SetCustomMultipleAnimTrigger::animType2);
}

static const engine::TypeRegistrar<SetCustomMultipleAnimTrigger> registrar;

}  // namespace story
