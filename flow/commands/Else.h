#pragma once
#include "flow/Command.h"

namespace flow {

// Starts the branch of an If taken when no condition held. A block that runs onto it from a branch that
// was taken skips to past the End.
class Else : public Command {
  public:
    static void describe(engine::TypeBuilder<Else>& t);
    void onEnter() override;
};

}  // namespace flow
