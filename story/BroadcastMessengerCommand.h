#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace story {

// Sends a broadcast event from the story content to the game's components: the event listenerName with
// the single text argument msgName.
class BroadcastMessengerCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<BroadcastMessengerCommand>& t);
    std::string listenerName = "WearDress";
    std::string msgName;

    void onEnter() override;
    std::string summary() const override { return msgName; }
};

}  // namespace story
