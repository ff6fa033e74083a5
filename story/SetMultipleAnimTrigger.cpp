#include "story/SetMultipleAnimTrigger.h"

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
    return _parameterNamePrimary.constant + " " + _parameterNameSecondary.constant;
}

}  // namespace story
