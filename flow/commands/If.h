#pragma once
#include "flow/commands/Condition.h"

namespace flow {

// Runs the commands up to its ElseIf, Else or End when the condition holds; otherwise goes on at the
// next branch.
class If : public Condition {
  public:
    void onEnter() override;
};

}  // namespace flow
