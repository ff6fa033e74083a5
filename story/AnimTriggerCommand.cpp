/*
 * Resolves the animator chosen in a story command, fires triggers on it, and moves fields of the
 * older layout into the current inputs on load.
 */
#include "story/AnimTriggerCommand.h"
#include "flow/CommandRegistry.h"

#include "engine/Animator.h"

namespace story {

// The old object replaces whatever the input held, a variable name included. Emptying the old
// fields makes a second call do nothing.
void AnimTriggerCommand::onLoaded() {
    if (animatorOLD) {
        _animator.variable.clear();
        _animator.constant = animatorOLD;
        animatorOLD = nullptr;
    }
    if (!parameterNameOLD.empty()) {
        primaryInput().setValue(flowchart(), parameterNameOLD);
        parameterNameOLD.clear();
    }
}

engine::Animator* AnimTriggerCommand::animator() {
    engine::GameObject* object = _animator.value(flowchart());
    return object ? object->getComponent<engine::Animator>() : nullptr;
}

void AnimTriggerCommand::fire(const std::string& trigger) {
    if (engine::Animator* a = animator()) a->setTrigger(trigger);
}

// A variable is shown by name, as "{$hero}", since its object is not looked up here; the error is
// for an empty constant.
std::string AnimTriggerCommand::summary() const {
    engine::GameObject* object = _animator.isVariable() ? nullptr : _animator.constant;
    if (!object && !_animator.isVariable()) return "Error: No animator selected";
    std::string name = object ? object->name() : "{$" + _animator.variable + "}";
    return name + " (" + summaryDetail() + ")";
}

void AnimTriggerCommand::describe(engine::TypeBuilder<AnimTriggerCommand>& t) {
    t.field("_animator", &AnimTriggerCommand::_animator)
        .field("animator", &AnimTriggerCommand::animatorOLD)
        .field("parameterName", &AnimTriggerCommand::parameterNameOLD);
}

}  // namespace story
