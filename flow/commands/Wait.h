#pragma once
#include "flow/Command.h"
#include "flow/Input.h"

namespace flow {

// Waits the given seconds of game time, then lets the block go on.
class Wait : public Command {
  public:
    static void describe(engine::TypeBuilder<Wait>& t);
    FloatInput duration{1.0f};

    void onEnter() override;
    void onStopExecuting() override;
    std::string summary() const override;

  private:
    unsigned long timer_ = 0;
};

}  // namespace flow
