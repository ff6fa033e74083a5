#pragma once
#include "engine/TypeRegistry.h"
#include "story/AnimTriggerCommand.h"

namespace story {

// Fires two trigger names typed into the command, at once.
class SetMultipleAnimTrigger : public AnimTriggerCommand {
  public:
    static void describe(engine::TypeBuilder<SetMultipleAnimTrigger>& t);
    flow::StringInput _parameterNamePrimary;
    flow::StringInput _parameterNameSecondary;

    void onEnter() override;

  protected:
    flow::StringInput& primaryInput() override { return _parameterNamePrimary; }
    std::string summaryDetail() const override;
};

}  // namespace story
