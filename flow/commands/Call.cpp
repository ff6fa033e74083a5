/*
 * Starts another block at a chosen command, in this flowchart or a different one, and settles what
 * the calling block does meanwhile. onEnter() looks the block up by name on each run, and a
 * missing one is logged and passed over. describe() keeps the written path beside the resolved
 * pointer so that check() can tell when the target belongs elsewhere.
 */
#include "flow/commands/Call.h"

#include "engine/Log.h"
#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"

namespace flow {

void Call::onEnter() {
    Flowchart* fc = targetFlowchart ? targetFlowchart : flowchart();
    Block* target = fc ? fc->findBlock(targetBlock) : nullptr;
    if (!target) {
        engine::Log::error("flowchart " + (fc ? fc->displayName() : std::string("?")) +
                           ": Call of a missing block \"" + targetBlock + "\"");
        return continueNext();
    }
    switch (callMode) {
        case CallMode::Stop:
            // Stopping comes first, so a block that calls itself is ended before it is started
            // again.
            stopParentBlock();
            target->execute(startIndex);
            return;
        case CallMode::Continue:
            target->execute(startIndex);
            return continueNext();
        case CallMode::WaitUntilFinished:
            // The continuation resumes this block later; if execute() returns false, the block
            // moves on at once instead of waiting.
            if (!target->execute(startIndex, continuation())) continueNext();
            return;
    }
    // Reached only when callMode holds none of the three modes, so the block still advances.
    continueNext();
}

void Call::check(LoadContext& ctx) const {
    int mode = static_cast<int>(callMode);
    if (mode < 0 || mode > 2) ctx.problem("callMode " + std::to_string(mode) + " is not 0, 1 or 2");
    if (startIndex < 0) ctx.problem("startIndex cannot be negative");
    // Returns early, since an empty name would only add a second problem from the lookup below.
    if (targetBlock.empty()) return ctx.problem("no target block (field \"targetBlock\")");
    // A block of another flowchart is only known once that flowchart is loaded.
    if (!targetFlowchartPath.empty()) return;
    if (ctx.flowchart && !ctx.flowchart->findBlock(targetBlock))
        ctx.problem("target block \"" + targetBlock + "\" does not exist");
}

void Call::describe(engine::TypeBuilder<Call>& t) {
    t.name("Call")
        .custom("targetFlowchart",
                [](Call* c, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
                    c->targetFlowchartPath = j.is_string() ? j.get<std::string>() : "";
                    return readFlowField(j, c->targetFlowchart, ctx, error);
                })
        .field("targetBlock", &Call::targetBlock)
        .field("startIndex", &Call::startIndex)
        .field("callMode", &Call::callMode);
}

static const engine::TypeRegistrar<Call> registrar;

}  // namespace flow
