/*
 * Runs the part common to the tweening commands and leaves the tween itself to doTween().
 * onEnter() resolves the inputs against the flowchart, fills the arguments and then makes sure the
 * block goes on by exactly one route: directly, or through the completion callback. check()
 * reports ease and loop numbers that have no meaning when the command is loaded.
 */
#include "story/StageTweenCommand.h"
#include "flow/CommandRegistry.h"

#include "flow/Block.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"
#include "story/StageAnimation.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"
#include "tween/Tween.h"

namespace story {

// Text naming this command for messages about a bad ease or loop type; a command without a parent
// block gets an empty block name.
std::string StageTweenCommand::where() const {
    return StageAnimation::where(flowchart(), parentBlock() ? parentBlock()->blockName() : "", commandIndex(),
                                 typeName());
}

void StageTweenCommand::onEnter() {
    flow::Flowchart* fc = flowchart();
    engine::GameObject* target = _targetObject.value(fc);
    if (!target) return continueNext();
    // Must come before doTween(), or the new tween would be stopped along with the old ones.
    if (stopPreviousTweens) tween::stopTweens(target);
    tween::Args args;
    args.set("name", _tweenName.value(fc))
        .set("time", _duration.value(fc))
        .set("easetype", tween::Ease::parse(easeType, where()))
        .set("looptype", tween::parseLoopType(loopType, where()));
    if (waitUntilFinished) {
        args.set("oncomplete", tween::Callback(continuation()));
        if (fc && fc->gameObject()) args.set("oncompletetarget", fc->gameObject());
    }
    bool started = doTween(*target, args);
    // A tween that did not start cannot report completion, so the block goes on here even when
    // asked to wait. With a started tween and waitUntilFinished, only the callback continues it.
    if (!waitUntilFinished || !started) continueNext();
}

void StageTweenCommand::check(flow::LoadContext& ctx) const {
    if (!tween::Ease::fromInt(easeType))
        ctx.problem("easeType " + std::to_string(easeType) + " is not an ease");
    if (!tween::loopTypeFromInt(loopType))
        ctx.problem("loopType " + std::to_string(loopType) + " is not 0 (none), 1 (loop) or 2 (ping-pong)");
}

void StageTweenCommand::describe(engine::TypeBuilder<StageTweenCommand>& t) {
    t.field("_targetObject", &StageTweenCommand::_targetObject)
        .field("_tweenName", &StageTweenCommand::_tweenName)
        .field("_duration", &StageTweenCommand::_duration)
        .field("easeType", &StageTweenCommand::easeType)
        .field("loopType", &StageTweenCommand::loopType)
        .field("stopPreviousTweens", &StageTweenCommand::stopPreviousTweens)
        .field("waitUntilFinished", &StageTweenCommand::waitUntilFinished);
}

}  // namespace story
