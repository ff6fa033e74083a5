#pragma once

namespace localization {
// Registers this module's component types, static operations and session resets.
void registerLocalization();
}  // namespace localization
