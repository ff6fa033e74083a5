#pragma once
#include "engine/TypeRegistry.h"
#include "story/SetAnimationCommandBase.h"

namespace story {

// Sets a character's animations after a delay. Its own list of 76 members.
class SetAnimationCommand : public SetAnimationCommandBase {
  public:
    static void describe(engine::TypeBuilder<SetAnimationCommand>& t);
    SetAnimationCommand() : SetAnimationCommandBase(SecondaryList::SetAnimation, 12, false) {}
};

}  // namespace story
