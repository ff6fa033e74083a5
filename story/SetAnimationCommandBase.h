#pragma once
#include <memory>
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"
#include "flow/Input.h"
#include "story/AnimationNames.h"

namespace engine {
class Animator;
}
namespace flow {
class Character;
}

namespace story {

// The set-animation commands: a character's mouth and face-and-body animations change without a line of
// speech, after a delay, while the block goes on at once. The members differ only in their secondary list.
class SetAnimationCommandBase : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<SetAnimationCommandBase>& t);
    flow::Character* character = nullptr;
    bool useMultipleAnimation = true;
    int primaryAnimation = 5;  // MouthSpeaking
    int secondaryAnimation = 0;
    bool isFlipped = false;
    flow::FloatInput _duration{0.5f};

    ~SetAnimationCommandBase() override;
    void onLoaded() override;
    void onEnter() override;
    std::string summary() const override;
    void check(flow::LoadContext& ctx) const override;

    SecondaryList list() const { return list_; }
    const std::string& resolvedPrimary() const { return primaryName_; }
    const std::string& resolvedSecondary() const { return secondaryName_; }

  protected:
    SetAnimationCommandBase(SecondaryList list, int idle, bool diagnostics);

  private:
    void applyNow(const std::string& where);

    SecondaryList list_;
    bool diagnostics_;
    engine::Animator* animator_ = nullptr;
    std::string primaryName_;
    std::string secondaryName_;
    // Expires with the command, so that a pending application of a command that is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace story
