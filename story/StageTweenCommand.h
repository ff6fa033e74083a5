#pragma once
#include <functional>
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"
#include "flow/Input.h"
#include "tween/Args.h"

namespace story {

// Base of the commands that tween an object: on entering, an empty target lets the block go on at once;
// stopPreviousTweens stops the target's running tweens; then the member's tween starts, and the block goes
// on at once or, with waitUntilFinished, when the tween reports completion to this command.
class StageTweenCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<StageTweenCommand>& t);
    flow::ObjectInput _targetObject;
    flow::StringInput _tweenName;
    flow::FloatInput _duration{1.0f};
    int easeType = 0;  // the tweening facility's ease values (0 easeInQuad)
    int loopType = 0;  // 0 none, 1 loop, 2 ping-pong
    bool stopPreviousTweens = false;
    bool waitUntilFinished = true;

    void onEnter() override;
    void check(flow::LoadContext& ctx) const override;

  protected:
    // Starts the member's tween on the target with the common arguments in args ("name", "time",
    // "easetype", "looptype", "oncomplete", "oncompletetarget"); false when it could not start.
    virtual bool doTween(engine::GameObject& target, tween::Args args) = 0;
    std::string where() const;
};

}  // namespace story
