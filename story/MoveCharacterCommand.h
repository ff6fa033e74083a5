#pragma once
#include "engine/Math.h"
#include "engine/TypeRegistry.h"
#include "story/StageTweenCommand.h"

namespace flow {
class Character;
}

namespace story {

// Moves a character across the stage by a move tween, to an object's position (_toTransform) or to a
// position (_toPosition), stores its new stage position and, from story 9 on, turns it to face the stage.
class MoveCharacterCommand : public StageTweenCommand {
  public:
    static void describe(engine::TypeBuilder<MoveCharacterCommand>& t);
    flow::Character* character = nullptr;
    flow::TransformInput _toTransform;
    flow::VectorInput _toPosition;
    bool isLocal = false;
    flow::IntegerInput totalCharactersInScene;
    flow::IntegerInput characterPositionInScene;
    // The older layout's fields ("toTransform", "toPosition"), moved into the inputs when loaded.
    engine::GameObject* toTransformOLD = nullptr;
    engine::Vec3 toPositionOLD;

    void onLoaded() override;
    std::string summary() const override;
    void check(flow::LoadContext& ctx) const override;

  protected:
    bool doTween(engine::GameObject& target, tween::Args args) override;
    // Points the target at the character and moves the older layout's fields into the inputs.
    void upgrade();
    // The destination argument: the transform's object when set, else the position.
    void destination(tween::Args& args);
};

}  // namespace story
