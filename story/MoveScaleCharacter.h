#pragma once
#include "engine/TypeRegistry.h"
#include "story/MoveCharacterCommand.h"

namespace story {

// Moves a character like MoveCharacterCommand, passing a destination scale along; the move reads the
// destination only, so the figure keeps its size. No stage position is stored and no facing applied.
class MoveScaleCharacter : public MoveCharacterCommand {
  public:
    static void describe(engine::TypeBuilder<MoveScaleCharacter>& t);
    flow::VectorInput _toScale{engine::Vec3{1, 1, 1}};

  protected:
    bool doTween(engine::GameObject& target, tween::Args args) override;
};

}  // namespace story
