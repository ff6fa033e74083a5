#pragma once
#include <memory>
#include <string>
#include "engine/TypeRegistry.h"

#include "engine/GameObject.h"
#include "flow/Command.h"
#include "flow/Input.h"

namespace engine {
class Animator;
}

namespace story {

// Base of the old trigger commands, which fire animator triggers directly on a chosen animator (never
// states, whatever the story). Content of an older layout names the animator and the trigger in the fields
// "animator" and "parameterName"; they move into the inputs when the flowchart loads.
class AnimTriggerCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<AnimTriggerCommand>& t);
    flow::AnimatorInput _animator;
    engine::GameObject* animatorOLD = nullptr;
    std::string parameterNameOLD;

    void onLoaded() override;
    std::string summary() const override;

  protected:
    // The animator on the object the input names; nullptr when none.
    engine::Animator* animator();
    // Fires the trigger when the animator is set.
    void fire(const std::string& trigger);
    // The input the old layout's trigger name moves into.
    virtual flow::StringInput& primaryInput() = 0;
    // What the summary shows between the brackets.
    virtual std::string summaryDetail() const = 0;
};

}  // namespace story
