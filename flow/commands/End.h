#pragma once
#include "flow/Command.h"

namespace flow {

// Closes an If structure.
class End : public Command {};

}  // namespace flow
