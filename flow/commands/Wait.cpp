/*
 * Suspends a flowchart block by scheduling its continuation on the flowchart and keeping the
 * timer's id, so that stopping the command can cancel it.
 */
#include "flow/commands/Wait.h"

#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"

namespace flow {

void Wait::onEnter() {
    Flowchart* fc = flowchart();
    float seconds = duration.value(fc);
    // Without an object to run the timer, or with zero or negative seconds, the block goes on at
    // once.
    if (!fc || !fc->gameObject() || seconds <= 0) return continueNext();
    timer_ = fc->invoke(continuation(), seconds);
}

void Wait::onStopExecuting() {
    Flowchart* fc = flowchart();
    if (fc && fc->gameObject() && timer_) fc->cancelInvoke(timer_);
    timer_ = 0;
}

std::string Wait::summary() const {
    return duration.isVariable() ? "{$" + duration.variable + "}" : std::to_string(duration.constant);
}

void Wait::describe(engine::TypeBuilder<Wait>& t) { t.name("Wait").field("duration", &Wait::duration); }

static const engine::TypeRegistrar<Wait> registrar;

}  // namespace flow
