#pragma once
#include "engine/TypeRegistry.h"
#include "story/SayAnimationCommand.h"

namespace story {

// The first version: no turning of the others; isFlipped mirrors the speaker.
class SayAnimation : public SayAnimationCommand {
  public:
    static void describe(engine::TypeBuilder<SayAnimation>& t);
    SayAnimation() : SayAnimationCommand(SecondaryList::SayAnimation, 12, false, true, false) {}
};

}  // namespace story
