#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Input.h"
#include "flow/commands/Say.h"
#include "story/AnimationNames.h"

namespace story {

// The speaking commands with animations: a line of speech exactly as the package's Say writes it, and at
// the same moment a mouth animation (primary) and a face-and-body animation (secondary) on the speaker.
// The family's members differ in their secondary list, in turning the others towards the speaker and in
// the layer-weight rule of the up and down variants; each member sets its rules in its constructor.
class SayAnimationCommand : public flow::Say {
  public:
    static void describe(engine::TypeBuilder<SayAnimationCommand>& t);
    static constexpr int kMouthSpeaking = 5;

    int primaryAnimation = kMouthSpeaking;
    int secondaryAnimation = 0;
    bool isFlipped = false;
    flow::IntegerInput totalCharactersInScene;
    flow::IntegerInput characterPositionInScene;

    void onEnter() override;
    std::string summary() const override;
    void check(flow::LoadContext& ctx) const override;

    SecondaryList list() const { return list_; }
    // The names the last run resolved ("" before the first).
    const std::string& resolvedPrimary() const { return primaryName_; }
    const std::string& resolvedSecondary() const { return secondaryName_; }

  protected:
    // positioned: turns the others to the speaker and stores the speaker's position; flips: isFlipped
    // mirrors the speaker; upDown: the up and down variants' layer weight and facing rule.
    SayAnimationCommand(SecondaryList list, int idle, bool positioned, bool flips, bool upDown);

  private:
    void animate(int story, const std::string& where);
    void showHeroineName();

    SecondaryList list_;
    bool positioned_;
    bool flips_;
    bool upDown_;
    std::string primaryName_;
    std::string secondaryName_;
};

}  // namespace story
