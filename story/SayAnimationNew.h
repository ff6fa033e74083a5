#pragma once
#include "engine/TypeRegistry.h"
#include "story/SayAnimationCommand.h"

namespace story {

// Turns the others on stage to the speaker and stores the speaker's position.
class SayAnimationNew : public SayAnimationCommand {
  public:
    static void describe(engine::TypeBuilder<SayAnimationNew>& t);
    SayAnimationNew() : SayAnimationCommand(SecondaryList::SayAnimationNew, 12, true, false, false) {}
};

}  // namespace story
