#pragma once

namespace avatar {
// Registers this module's component types, static operations and session resets.
void registerAvatar();
}  // namespace avatar
