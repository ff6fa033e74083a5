/*
 * Starts a move tween whose arguments carry both a position and a scale. The inherited
 * destination() fills in the position, and the same _toTransform object, when set, also supplies
 * the scale in place of _toScale.
 */
#include "story/MoveScaleCharacter.h"
#include "flow/Character.h"
#include "flow/CommandRegistry.h"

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

void MoveScaleCharacter::describe(engine::TypeBuilder<MoveScaleCharacter>& t) {
    t.name("MoveScaleCharacter")
        .base<MoveCharacterCommand>()
        .field("_toScale", &MoveScaleCharacter::_toScale);
}

static const engine::TypeRegistrar<MoveScaleCharacter> registrar;

}  // namespace story
