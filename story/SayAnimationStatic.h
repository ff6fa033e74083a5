#pragma once
#include "story/SayAnimationCommand.h"

namespace story {

// As SayAnimationNew, with the list of the static character rigs.
class SayAnimationStatic : public SayAnimationCommand {
  public:
    SayAnimationStatic() : SayAnimationCommand(SecondaryList::SayAnimationStatic, 8, true, false, false) {}
};

}  // namespace story
