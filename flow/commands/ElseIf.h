#pragma once
#include "flow/commands/Condition.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace flow {

// A further condition of an If. Reached from a false condition before it, it is evaluated like an If;
// reached by running on from the end of a branch that was taken, it skips to past the End.
class ElseIf : public Condition {
  public:
    static void describe(engine::TypeBuilder<ElseIf>& t);
    void onEnter() override;
};

}  // namespace flow
