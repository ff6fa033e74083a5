#pragma once
#include "engine/TypeRegistry.h"
#include "story/SetAnimationCommandBase.h"

namespace story {

// Sets a character's animations after a delay. The list of the static character rigs (78 members).
class SetAnimationStaticCommand : public SetAnimationCommandBase {
  public:
    static void describe(engine::TypeBuilder<SetAnimationStaticCommand>& t);
    SetAnimationStaticCommand() : SetAnimationCommandBase(SecondaryList::SetAnimationStatic, 8, true) {}
};

}  // namespace story
