#pragma once
#include "engine/TypeRegistry.h"
#include "story/SayAnimationCommand.h"

namespace story {

// As SayAnimationNew, with the list of the static character rigs.
class SayAnimationStatic : public SayAnimationCommand {
  public:
    static void describe(engine::TypeBuilder<SayAnimationStatic>& t);
    SayAnimationStatic() : SayAnimationCommand(SecondaryList::SayAnimationStatic, 8, true, false, false) {}
};

}  // namespace story
