#pragma once

namespace state {
// Registers this module's component types, static operations and session resets.
void registerState();
}  // namespace state
