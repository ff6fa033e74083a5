#include "story/BroadcastMessengerCommand.h"

#include "engine/Engine.h"

namespace story {

void BroadcastMessengerCommand::onEnter() {
    if (engine::Engine::hasCurrent()) engine::Engine::current().messenger().broadcast(listenerName, msgName);
    continueNext();
}

}  // namespace story
