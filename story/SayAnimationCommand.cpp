/*
 * Runs a dialog line together with the speaker's mouth and face-and-body animations. onEnter
 * applies the stage position and picks the dialog, starts the animations and only then hands over
 * to Say::onEnter; the heroine's name is put in last, once the dialog knows its speaker. The
 * constructor's arguments let a subclass choose the animation list and switch positioning,
 * mirroring and layer weighting on or off. check looks indices up in the same tables as the run,
 * so it can report a bad one at load time.
 */
#include "story/SayAnimationCommand.h"
#include "flow/CommandRegistry.h"

#include <cctype>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/Character.h"
#include "flow/LoadContext.h"
#include "flow/SayDialog.h"
#include "state/GameConstants.h"
#include "story/StageAnimation.h"

namespace story {

SayAnimationCommand::SayAnimationCommand(SecondaryList list, int idle, bool positioned, bool flips,
                                         bool upDown)
    : list_(list), positioned_(positioned), flips_(flips), upDown_(upDown) {
    secondaryAnimation = idle;
}

void SayAnimationCommand::onEnter() {
    // A line that has used up its showings is skipped whole, with no change of position, dialog or
    // animation.
    if (!showAlways && executionCount >= showCount) return continueNext();
    const std::string where = StageAnimation::where(
        flowchart(), parentBlock() ? parentBlock()->blockName() : "", commandIndex(), typeName());
    const int story = state::GameConstants::currentStoryNumber();
    if (positioned_) {
        int tot = totalCharactersInScene.value(flowchart());
        int cp = StageAnimation::checkedPosition(characterPositionInScene.value(flowchart()), tot, where);
        StageAnimation::faceSpeaker(cp, tot, upDown_);
        if (character) {
            character->characterPositionInScene = cp;
        } else {
            engine::Log::error(where + ": no character is set; the speaker's position is not stored");
        }
    }
    if (character && character->setSayDialog) flow::SayDialog::setActiveSayDialog(character->setSayDialog);
    // Set after the character's dialog, so the command's own dialog wins when both are given.
    if (setSayDialog) flow::SayDialog::setActiveSayDialog(setSayDialog);
    if (!flow::SayDialog::getSayDialog()) {
        // Say::onEnter is not reached on this path, so the run is counted here. A positioned
        // command has already stored the speaker's position.
        ++executionCount;
        return continueNext();
    }
    // The animations start in the frame the line starts; they go first because a line that needs no
    // click may let the block go on at once.
    animate(story, where);
    Say::onEnter();
    showHeroineName();
}

// The heroine's record (its figure's name contains "you") shows the name the player gave her.
void SayAnimationCommand::showHeroineName() {
    if (!character || !character->figure() || extendPrevious) return;
    std::string object = character->figure()->name();
    // Lower-casing makes the search ignore case. The cast to unsigned char is needed because
    // std::tolower is undefined for negative character values.
    for (char& ch : object) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (object.find("you") == std::string::npos) return;
    std::string name = state::GameConstants::PlayerName();
    flow::SayDialog* dialog = flow::SayDialog::getSayDialog();
    // An empty player name leaves the name that the dialog already shows, and so does a dialog
    // whose speaker is someone else.
    if (name.empty() || !dialog || dialog->speakingCharacter() != character) return;
    dialog->setCharacterName(name, character->nameColor);
}

void SayAnimationCommand::animate(int story, const std::string& where) {
    engine::Animator* animator = StageAnimation::findAnimator(character);
    // Mirroring negates the current scale, so a second run with isFlipped turns the figure back: x
    // goes from 1 to -1 to 1. It comes before the animator test, so a figure without an animator
    // is mirrored too.
    if (flips_ && isFlipped && character && character->figure())
        character->figure()->localScale.x = -character->figure()->localScale.x;
    if (!animator) return;
    const bool diagnostics = list_ != SecondaryList::SayAnimation;
    if (auto mouth = AnimationNames::mouthName(primaryAnimation)) {
        primaryName_ = *mouth;
        if (diagnostics) engine::Log::info("PRIMARY ANIMATION" + primaryName_ + " " + std::to_string(story));
        StageAnimation::apply(*animator, primaryName_, story);
    } else {
        engine::Log::error(where + ": mouth animation " + std::to_string(primaryAnimation) +
                           " is not in the list (0 to " + std::to_string(AnimationNames::mouthCount() - 1) +
                           "); no mouth animation is set");
    }
    // An index inside the list may have no name for this story; nothing is logged then, and
    // secondaryName_ keeps its earlier value.
    if (auto name = AnimationNames::secondaryName(list_, secondaryAnimation, story)) {
        secondaryName_ = *name;
    } else if (secondaryAnimation < 0 || secondaryAnimation >= AnimationNames::secondaryCount(list_)) {
        engine::Log::error(where + ": face-and-body animation " + std::to_string(secondaryAnimation) +
                           " is not in the list of " + AnimationNames::listName(list_) + " (0 to " +
                           std::to_string(AnimationNames::secondaryCount(list_) - 1) + ")");
    }
    if (secondaryName_.empty()) return;
    if (diagnostics) engine::Log::info("SECONDARY ANIMATION" + secondaryName_);
    if (upDown_ && !AnimationNames::drivesByTrigger(story)) {
        // In story 14 a name containing "UP" or "DOWN" gives layer 1 a weight of 0.49; other
        // names, and other stories not driven by triggers, give it 1.
        bool blended = story == 14 && (secondaryName_.find("UP") != std::string::npos ||
                                       secondaryName_.find("DOWN") != std::string::npos);
        animator->setLayerWeight(1, blended ? 0.49f : 1.0f);
    }
    StageAnimation::apply(*animator, secondaryName_, story);
}

std::string SayAnimationCommand::summary() const {
    std::string who;
    if (extendPrevious) {
        who = "EXTEND: ";
    } else if (character) {
        who = character->displayName() + ": ";
    }
    // Unknown indices show as "?", so a summary can still be built for a command that check
    // reports.
    std::string mouth = AnimationNames::mouthName(primaryAnimation).value_or("?");
    std::string member = AnimationNames::secondaryMember(list_, secondaryAnimation);
    return who + mouth + "-" + (member.empty() ? "?" : member) + " \"" + storyText + "\"";
}

void SayAnimationCommand::check(flow::LoadContext& ctx) const {
    if (!AnimationNames::mouthName(primaryAnimation))
        ctx.problem("primaryAnimation " + std::to_string(primaryAnimation) +
                    " is not a mouth animation (0 to " + std::to_string(AnimationNames::mouthCount() - 1) +
                    ")");
    int count = AnimationNames::secondaryCount(list_);
    if (secondaryAnimation < 0 || secondaryAnimation >= count)
        ctx.problem("secondaryAnimation " + std::to_string(secondaryAnimation) + " is not in the list of " +
                    AnimationNames::listName(list_) + " (0 to " + std::to_string(count - 1) + ")");
    if (positioned_) {
        if (!character && !ctx.validating)
            ctx.problem("no character (field \"character\"): the speaker's position is stored on it");
        // The range is tested only when both values are constants. With a total of 3, positions 0
        // to 2 and -1 pass; a total of 0 leaves the upper end open.
        if (!totalCharactersInScene.isVariable() && !characterPositionInScene.isVariable()) {
            int tot = totalCharactersInScene.constant, cp = characterPositionInScene.constant;
            if (cp != -1 && (cp < 0 || (tot > 0 && cp >= tot)))
                ctx.problem("characterPositionInScene " + std::to_string(cp) + " is outside the stage of " +
                            std::to_string(tot) + " positions");
        }
    }
}

void SayAnimationCommand::describe(engine::TypeBuilder<SayAnimationCommand>& t) {
    // No type name is set here: a concrete command such as SayAnimation names itself and takes
    // these fields through base.
    t.base<flow::Say>()
        .field("primaryAnimation", &SayAnimationCommand::primaryAnimation)
        .field("secondaryAnimation", &SayAnimationCommand::secondaryAnimation)
        .field("isFlipped", &SayAnimationCommand::isFlipped)
        .field("totalCharactersInScene", &SayAnimationCommand::totalCharactersInScene)
        .field("characterPositionInScene", &SayAnimationCommand::characterPositionInScene);
}

}  // namespace story
