#pragma once

namespace launch {
// Registers this module's component types, static operations and session resets.
void registerLaunch();
}  // namespace launch
