/*
 * Builds its error from the flowchart, block and command index, with fallback text where either
 * owner is null, then hands on to the next command.
 */
#include "flow/UnknownCommand.h"

#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/Flowchart.h"

namespace flow {

void UnknownCommand::onEnter() {
    engine::Log::error("flowchart " + (flowchart() ? flowchart()->displayName() : std::string("?")) +
                       ": block \"" + (parentBlock() ? parentBlock()->blockName() : std::string()) +
                       "\" command " + std::to_string(commandIndex()) + ": unknown command type \"" +
                       unknownType + "\" skipped");
    continueNext();
}

}  // namespace flow
