#pragma once

namespace services {
// Registers this module's component types, static operations and session resets.
void registerServices();
}  // namespace services
