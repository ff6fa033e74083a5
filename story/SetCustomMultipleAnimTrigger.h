#pragma once
#include "engine/TypeRegistry.h"
#include "story/AnimTriggerCommand.h"

namespace story {

// Fires a mouth trigger and a face-and-body trigger chosen from two short lists, at once. The chosen
// names are written into the two string inputs first; a choice without a name (Walking20) leaves the
// input's name to be fired.
class SetCustomMultipleAnimTrigger : public AnimTriggerCommand {
  public:
    static void describe(engine::TypeBuilder<SetCustomMultipleAnimTrigger>& t);
    flow::StringInput _parameterNamePrimary;
    flow::StringInput _parameterNameSecondary;
    int animType = 0;
    int animType2 = 0;

    void onEnter() override;
    void check(flow::LoadContext& ctx) const override;

  protected:
    flow::StringInput& primaryInput() override { return _parameterNamePrimary; }
    std::string summaryDetail() const override;
};

}  // namespace story
