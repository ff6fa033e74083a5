#pragma once
#include <string>
#include "engine/TypeRegistry.h"
#include "story/StageTweenCommand.h"

namespace story {

// Changes the size of the camera on the target object (its orthographic size, half the visible height in
// world units) to cameraSize by a value tween over the duration; with waitUntilFinished the block goes on
// when the size is reached. A target without a camera is logged and the block goes on.
class ChangeCameraSize : public StageTweenCommand {
  public:
    static void describe(engine::TypeBuilder<ChangeCameraSize>& t);
    float cameraSize = 0;

    std::string summary() const override;

  protected:
    bool doTween(engine::GameObject& target, tween::Args args) override;
};

}  // namespace story
