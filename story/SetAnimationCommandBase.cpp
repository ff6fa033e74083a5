/*
 * Runs the set-animation commands. onEnter mirrors the figure at once, hands the animation change
 * to the flowchart's delayed call or makes it directly, and lets the block go on. applyNow turns
 * the two stored numbers into names through AnimationNames and passes them to
 * StageAnimation::apply, mouth first. The resolved names stay in the command between runs. summary
 * and check read the same lists without touching the figure.
 */
#include "story/SetAnimationCommandBase.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/CommandRegistry.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"
#include "state/GameConstants.h"
#include "story/StageAnimation.h"

namespace story {

// idle is an index into the given list, so it has to fit that list: 12 for SetAnimationCommand, 8
// for the two static commands. It replaces the 0 from the header.
SetAnimationCommandBase::SetAnimationCommandBase(SecondaryList list, int idle, bool diagnostics)
    : list_(list), diagnostics_(diagnostics) {
    secondaryAnimation = idle;
}

SetAnimationCommandBase::~SetAnimationCommandBase() = default;

void SetAnimationCommandBase::onLoaded() {
    if (character) animator_ = StageAnimation::findAnimator(character);
}

void SetAnimationCommandBase::onEnter() {
    const std::string where = StageAnimation::where(
        flowchart(), parentBlock() ? parentBlock()->blockName() : "", commandIndex(), typeName());
    // Looked up on each run, so the animator found at load gives way to the one the figure has
    // now, or to none.
    if (character) animator_ = StageAnimation::findAnimator(character);
    if (isFlipped) {
        // Each run turns the sign around again: an x scale of 1 becomes -1, and a second run
        // brings back 1. The delay does not apply to this step.
        if (character && character->figure())
            character->figure()->localScale.x = -character->figure()->localScale.x;
        else
            engine::Log::error(where + ": isFlipped needs a character; nothing is mirrored");
    }
    flow::Flowchart* fc = flowchart();
    float delay = _duration.value(fc);
    // The closure holds a weak pointer because a shared one would itself keep alive_ from
    // expiring, and the test in apply could then never stop a call on a destroyed command.
    std::weak_ptr<int> alive = alive_;
    auto apply = [this, alive, where] {
        if (alive.expired()) return;
        applyNow(where);
    };
    // Without a flowchart object, or with a delay of 0 or less, the change is made before the
    // block continues.
    if (fc && fc->gameObject() && delay > 0)
        fc->invoke(apply, delay);
    else
        apply();
    continueNext();
}

void SetAnimationCommandBase::applyNow(const std::string& where) {
    // The lookup is repeated because the character may have lost its figure or animator during the
    // delay; then nothing is applied.
    if (!animator_ || !StageAnimation::findAnimator(character)) return;
    const int story = state::GameConstants::currentStoryNumber();
    if (useMultipleAnimation) {
        if (auto mouth = AnimationNames::mouthName(primaryAnimation)) {
            primaryName_ = *mouth;
            if (diagnostics_)
                engine::Log::info("PRIMARY ANIMATION" + primaryName_ + " " + std::to_string(story));
            StageAnimation::apply(*animator_, primaryName_, story);
        } else {
            engine::Log::error(where + ": mouth animation " + std::to_string(primaryAnimation) +
                               " is not in the list; no mouth animation is set");
        }
    }
    if (auto name = AnimationNames::secondaryName(list_, secondaryAnimation, 1)) {
        // The set-animation commands always play "FearWorry" (the story 1 form of the names).
        secondaryName_ = *name;
    } else if (secondaryAnimation < 0 || secondaryAnimation >= AnimationNames::secondaryCount(list_)) {
        engine::Log::error(where + ": face-and-body animation " + std::to_string(secondaryAnimation) +
                           " is not in the list of " + AnimationNames::listName(list_));
    }
    // Empty means that neither this run nor an earlier one found a name. When only this run finds
    // none, the name kept from the earlier run is applied again.
    if (secondaryName_.empty()) return;
    if (diagnostics_) engine::Log::info("SECONDARY ANIMATION" + secondaryName_ + " " + std::to_string(story));
    StageAnimation::apply(*animator_, secondaryName_, story);
}

// A number outside its list shows as "?", and the mouth part stays empty when useMultipleAnimation
// is off.
std::string SetAnimationCommandBase::summary() const {
    std::string who = character ? character->displayName() : "";
    std::string mouth = useMultipleAnimation ? AnimationNames::mouthName(primaryAnimation).value_or("?") : "";
    std::string member = AnimationNames::secondaryMember(list_, secondaryAnimation);
    return who + ":  (" + mouth + " " + (member.empty() ? "?" : member) + ")";
}

void SetAnimationCommandBase::check(flow::LoadContext& ctx) const {
    if (useMultipleAnimation && !AnimationNames::mouthName(primaryAnimation))
        ctx.problem("primaryAnimation " + std::to_string(primaryAnimation) +
                    " is not a mouth animation (0 to " + std::to_string(AnimationNames::mouthCount() - 1) +
                    ")");
    int count = AnimationNames::secondaryCount(list_);
    // With a count of 76 the valid numbers are 0 to 75, and 76 is the first one reported.
    if (secondaryAnimation < 0 || secondaryAnimation >= count)
        ctx.problem("secondaryAnimation " + std::to_string(secondaryAnimation) + " is not in the list of " +
                    AnimationNames::listName(list_) + " (0 to " + std::to_string(count - 1) + ")");
    if (isFlipped && !character && !ctx.validating)
        ctx.problem("isFlipped needs a character (field \"character\")");
}

// No name is set here: each derived command gives its own and takes these fields through base.
void SetAnimationCommandBase::describe(engine::TypeBuilder<SetAnimationCommandBase>& t) {
    t.field("character", &SetAnimationCommandBase::character)
        .field("useMultipleAnimation", &SetAnimationCommandBase::useMultipleAnimation)
        .field("primaryAnimation", &SetAnimationCommandBase::primaryAnimation)
        .field("secondaryAnimation", &SetAnimationCommandBase::secondaryAnimation)
        .field("isFlipped", &SetAnimationCommandBase::isFlipped)
        .field("_duration", &SetAnimationCommandBase::_duration);
}

}  // namespace story
