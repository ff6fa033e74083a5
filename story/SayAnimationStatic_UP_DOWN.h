#pragma once
#include "engine/TypeRegistry.h"
#include "story/SayAnimationCommand.h"

namespace story {

// As SayAnimationStatic, plus the up and down variants of story 14 and their layer weight.
class SayAnimationStatic_UP_DOWN : public SayAnimationCommand {
  public:
    static void describe(engine::TypeBuilder<SayAnimationStatic_UP_DOWN>& t);
    SayAnimationStatic_UP_DOWN()
        : SayAnimationCommand(SecondaryList::SayAnimationStaticUpDown, 8, true, false, true) {}
};

}  // namespace story
