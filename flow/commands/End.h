#pragma once
#include "flow/Command.h"

namespace flow {

// Closes an If structure.
class End : public Command {
  public:
    static void describe(engine::TypeBuilder<End>& t);
};

}  // namespace flow
