#include "story/MoveScaleCharacter.h"

#include "tween/Tween.h"

namespace story {

bool MoveScaleCharacter::doTween(engine::GameObject& target, tween::Args args) {
    destination(args);
    if (engine::GameObject* to = _toTransform.value(flowchart()))
        args.set("scale", to);
    else
        args.set("scale", _toScale.value(flowchart()));
    return tween::moveTo(&target, args);
}

}  // namespace story
