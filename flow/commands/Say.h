#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "flow/Command.h"

namespace flow {

class Character;
class SayDialog;

// Writes a line of story text for a character in the speech dialog and lets the block go on when the
// dialog reports the line done (written, and clicked when waitForClick is set).
class Say : public Command {
  public:
    static void describe(engine::TypeBuilder<Say>& t);
    std::string storyText;
    std::string description;
    Character* character = nullptr;
    std::shared_ptr<engine::Sprite> portrait;
    std::string voiceOverClip;
    bool showAlways = true;
    int showCount = 1;
    bool extendPrevious = false;
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    SayDialog* setSayDialog = nullptr;

    void onEnter() override;
    void onStopExecuting() override;
    void onReset() override { executionCount = 0; }
    std::string summary() const override;

    // Times the line was shown since the last reset.
    int executionCount = 0;

    // The text as the dialog shows it: custom tags applied, then variables substituted.
    static std::string prepareText(const std::string& text, Flowchart* flowchart);

  private:
    SayDialog* dialog_ = nullptr;
};

}  // namespace flow
