/*
 * Fires one animator trigger, directly or through the flowchart's delayed call. The chosen entry's
 * name is written into _parameterName and read back from there, so the input supplies the name
 * that is fired.
 */
#include "story/SetCustomAnimTrigger.h"
#include "flow/CommandRegistry.h"

#include "flow/Flowchart.h"
#include "flow/LoadContext.h"
#include "story/AnimationNames.h"

namespace story {

void SetCustomAnimTrigger::onEnter() {
    flow::Flowchart* fc = flowchart();
    float delay = _duration.value(fc);
    // Only a weak pointer goes into the closure, so the command's destruction expires it and a
    // pending call does nothing.
    std::weak_ptr<int> alive = alive_;
    auto later = [this, alive] {
        if (!alive.expired()) fireNow();
    };
    if (fc && fc->gameObject() && delay > 0)
        fc->invoke(later, delay);
    else
        later();
    continueNext();
}

void SetCustomAnimTrigger::fireNow() {
    // Tested when the delay is over, not when the command starts.
    if (!animator()) return;
    // A choice without a trigger name leaves the input alone, and the text already in it is fired.
    if (auto name = AnimationNames::triggerName(TriggerList::AnimTypes, animType))
        _parameterName.setValue(flowchart(), *name);
    fire(_parameterName.value(flowchart()));
}

void SetCustomAnimTrigger::check(flow::LoadContext& ctx) const {
    if (AnimationNames::triggerMember(TriggerList::AnimTypes, animType).empty())
        ctx.problem("animType " + std::to_string(animType) + " is not in the list (0 to " +
                    std::to_string(AnimationNames::triggerCount(TriggerList::AnimTypes) - 1) + ")");
}

std::string SetCustomAnimTrigger::summaryDetail() const {
    return AnimationNames::triggerMember(TriggerList::AnimTypes, animType);
}

void SetCustomAnimTrigger::describe(engine::TypeBuilder<SetCustomAnimTrigger>& t) {
    t.name("SetCustomAnimTrigger")
        .base<AnimTriggerCommand>()
        .field("_parameterName", &SetCustomAnimTrigger::_parameterName)
        .field("animType", &SetCustomAnimTrigger::animType)
        .field("_duration", &SetCustomAnimTrigger::_duration);
}

static const engine::TypeRegistrar<SetCustomAnimTrigger> registrar;

}  // namespace story
