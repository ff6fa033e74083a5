#pragma once
#include <memory>
#include "engine/TypeRegistry.h"

#include "story/AnimTriggerCommand.h"

namespace story {

// Fires one trigger chosen from the combined list, after _duration seconds of game time; the block goes
// on at once.
class SetCustomAnimTrigger : public AnimTriggerCommand {
  public:
    static void describe(engine::TypeBuilder<SetCustomAnimTrigger>& t);
    flow::StringInput _parameterName;
    int animType = 0;
    flow::FloatInput _duration{0.0f};

    void onEnter() override;
    void check(flow::LoadContext& ctx) const override;

  protected:
    flow::StringInput& primaryInput() override { return _parameterName; }
    std::string summaryDetail() const override;

  private:
    void fireNow();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace story
