#pragma once
#include "engine/TypeRegistry.h"
#include "story/SetAnimationCommandBase.h"

namespace story {

// Sets a character's animations after a delay. The static rigs' list with the up and down variants of story
// 14 (234 members).
class SetAnimationStaticCommand_UP_DOWN : public SetAnimationCommandBase {
  public:
    static void describe(engine::TypeBuilder<SetAnimationStaticCommand_UP_DOWN>& t);
    SetAnimationStaticCommand_UP_DOWN()
        : SetAnimationCommandBase(SecondaryList::SetAnimationStaticUpDown, 8, true) {}
};

}  // namespace story
