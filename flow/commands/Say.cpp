/*
 * Shows a line of story text in a speech dialog and leaves it to the dialog to move the block on.
 * onEnter picks the dialog, sets it up and passes it the continuation; onStopExecuting uses the
 * remembered dialog to break the line off.
 */
#include "flow/commands/Say.h"

#include "flow/Character.h"
#include "flow/CommandRegistry.h"
#include "flow/CustomTag.h"
#include "flow/Flowchart.h"
#include "flow/SayDialog.h"

namespace flow {

// Tags go first, so text that a variable brings in is not searched for custom tags. Without a
// flowchart the variables stay as written.
std::string Say::prepareText(const std::string& text, Flowchart* flowchart) {
    std::string prepared = CustomTag::applyTags(text);
    return flowchart ? flowchart->substituteVariables(prepared) : prepared;
}

void Say::onEnter() {
    // With showAlways off and showCount 1, the first pass sees 0 >= 1 and shows the line; the
    // second sees 1 >= 1 and skips it until onReset sets the count to 0.
    if (!showAlways && executionCount >= showCount) return continueNext();
    ++executionCount;
    if (character && character->setSayDialog) SayDialog::setActiveSayDialog(character->setSayDialog);
    // Comes after the character's dialog so that the command's own choice wins when both are set.
    if (setSayDialog) SayDialog::setActiveSayDialog(setSayDialog);
    SayDialog* dialog = SayDialog::getSayDialog();
    if (!dialog) return continueNext();
    dialog_ = dialog;
    dialog->show(true);
    dialog->setCharacter(character);
    dialog->setCharacterImage(portrait);
    // There is no continueNext on this path: the block waits until the dialog runs the
    // continuation.
    dialog->say(prepareText(storyText, flowchart()), !extendPrevious, waitForClick, fadeWhenDone,
                stopVoiceover, waitForVO, voiceOverClip, continuation());
}

void Say::onStopExecuting() {
    // The dialog may have gone since onEnter stored it, so it is checked before the pointer is
    // used.
    if (SayDialog::isLive(dialog_)) dialog_->stop();
    dialog_ = nullptr;
}

std::string Say::summary() const {
    std::string who = extendPrevious ? "EXTEND" : character ? character->displayName() : "";
    return (who.empty() ? "" : who + ": ") + "\"" + storyText + "\"";
}

void Say::describe(engine::TypeBuilder<Say>& t) {
    t.name("Say")
        .field("storyText", &Say::storyText)
        .field("description", &Say::description)
        .field("character", &Say::character)
        .field("portrait", &Say::portrait)
        .field("voiceOverClip", &Say::voiceOverClip)
        .field("showAlways", &Say::showAlways)
        .field("showCount", &Say::showCount)
        .field("extendPrevious", &Say::extendPrevious)
        .field("fadeWhenDone", &Say::fadeWhenDone)
        .field("waitForClick", &Say::waitForClick)
        .field("stopVoiceover", &Say::stopVoiceover)
        .field("waitForVO", &Say::waitForVO)
        .field("setSayDialog", &Say::setSayDialog);
}

static const engine::TypeRegistrar<Say> registrar;

}  // namespace flow
