/*
 * Starts a move tween for a character's figure and records the character's place on the stage.
 * Loading first folds the older field layout into the current inputs, so the run reads only those.
 * doTween then checks and stores the position, fills in the destination, starts the tween and sets
 * the facing from the position.
 */
#include "story/MoveCharacterCommand.h"
#include "flow/CommandRegistry.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/Character.h"
#include "flow/LoadContext.h"
#include "state/GameConstants.h"
#include "story/StageAnimation.h"
#include "tween/Tween.h"

namespace story {

void MoveCharacterCommand::onLoaded() { upgrade(); }

void MoveCharacterCommand::upgrade() {
    _targetObject.variable.clear();
    _targetObject.constant = character ? character->figure() : nullptr;
    if (!character) engine::Log::warning("Character was not set in the inspector");
    // Clearing the old field after the copy makes a second upgrade harmless: it cannot overwrite
    // the input again.
    if (toTransformOLD) {
        _toTransform.variable.clear();
        _toTransform.constant = toTransformOLD;
        toTransformOLD = nullptr;
    }
    // A position of exactly (0, 0, 0) counts as unset and leaves _toPosition as loaded.
    if (toPositionOLD.x != 0 || toPositionOLD.y != 0 || toPositionOLD.z != 0) {
        _toPosition.variable.clear();
        _toPosition.constant = toPositionOLD;
        toPositionOLD = {};
    }
}

void MoveCharacterCommand::destination(tween::Args& args) {
    if (engine::GameObject* to = _toTransform.value(flowchart()))
        args.set("position", to);
    else
        args.set("position", _toPosition.value(flowchart()));
    args.set("isLocal", isLocal);
}

bool MoveCharacterCommand::doTween(engine::GameObject& target, tween::Args args) {
    int tot = totalCharactersInScene.value(flowchart());
    int cp = StageAnimation::checkedPosition(characterPositionInScene.value(flowchart()), tot, where());
    if (character) character->characterPositionInScene = cp;
    destination(args);
    bool started = tween::moveTo(&target, args);
    // Before story 9 the figure's rotation is not touched here; the stage position has been stored
    // by then in either case.
    if (state::GameConstants::currentStoryNumber() < 9) return started;
    StageAnimation::normalizeMirroring(target);
    // With three characters, position 0 turns to 180 degrees, position 2 to 0, and position 1 is
    // left as normalizeMirroring made it. A lone character at position 0 fails the first test but
    // equals tot - 1, so it gets 0.
    if ((cp == 0 || cp == -1) && tot >= 2)
        target.localEulerAngles = {0, 180, 0};
    else if (cp == tot - 1)
        target.localEulerAngles = {0, 0, 0};
    return started;
}

std::string MoveCharacterCommand::summary() const {
    return character ? character->displayName() : "Error: no character";
}

void MoveCharacterCommand::check(flow::LoadContext& ctx) const {
    StageTweenCommand::check(ctx);
    if (!character && !ctx.validating)
        ctx.problem("no character (field \"character\"): its stage position is stored on it");
    // A variable's value is known only when the command runs, so the range is tested for constants
    // alone.
    if (!totalCharactersInScene.isVariable() && !characterPositionInScene.isVariable()) {
        int tot = totalCharactersInScene.constant, cp = characterPositionInScene.constant;
        // -1 is accepted, and a total of 0 switches off the upper bound; with a total of 3,
        // positions 0 to 2 pass and 3 is reported.
        if (cp != -1 && (cp < 0 || (tot > 0 && cp >= tot)))
            ctx.problem("characterPositionInScene " + std::to_string(cp) + " is outside the stage of " +
                        std::to_string(tot) + " positions");
    }
}

void MoveCharacterCommand::describe(engine::TypeBuilder<MoveCharacterCommand>& t) {
    t.name("MoveCharacterCommand")
        .base<StageTweenCommand>()
        .field("character", &MoveCharacterCommand::character)
        .field("_toTransform", &MoveCharacterCommand::_toTransform)
        .field("_toPosition", &MoveCharacterCommand::_toPosition)
        .field("isLocal", &MoveCharacterCommand::isLocal)
        .field("totalCharactersInScene", &MoveCharacterCommand::totalCharactersInScene)
        .field("characterPositionInScene", &MoveCharacterCommand::characterPositionInScene)
        .field("toTransform", &MoveCharacterCommand::toTransformOLD)
        .field("toPosition", &MoveCharacterCommand::toPositionOLD);
}

static const engine::TypeRegistrar<MoveCharacterCommand> registrar;

}  // namespace story
