#pragma once

namespace content {
// Registers the background and prop commands and the components that load those images.
void registerBackgrounds();
}  // namespace content
