/*
 * Hands the command's event and its one argument to the engine's messenger, then lets the block go
 * on.
 */
#include "story/BroadcastMessengerCommand.h"
#include "flow/CommandRegistry.h"

#include "engine/Engine.h"

namespace story {

void BroadcastMessengerCommand::onEnter() {
    // Without a current engine the event is dropped, but the block still continues.
    if (engine::Engine::hasCurrent()) engine::Engine::current().messenger().broadcast(listenerName, msgName);
    continueNext();
}

void BroadcastMessengerCommand::describe(engine::TypeBuilder<BroadcastMessengerCommand>& t) {
    t.name("BroadcastMessengerCommand")
        .field("listenerName", &BroadcastMessengerCommand::listenerName)
        .field("msgName", &BroadcastMessengerCommand::msgName);
}

static const engine::TypeRegistrar<BroadcastMessengerCommand> registrar;

}  // namespace story
