#pragma once
#include "flow/commands/Condition.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace flow {

// Runs the commands up to its ElseIf, Else or End when the condition holds; otherwise goes on at the
// next branch.
class If : public Condition {
  public:
    static void describe(engine::TypeBuilder<If>& t);
    void onEnter() override;
};

}  // namespace flow
