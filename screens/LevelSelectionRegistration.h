#pragma once

namespace screens {
// Registers the chapter selection screen's component type and session resets.
void registerLevelSelection();
}  // namespace screens
