#pragma once

namespace screens {
// Registers the back-key handling, the pause, settings, update and tutorial panels, the self-closing popup,
// the chapter music, the pointer tests and their session resets.
void registerNavigation();
}  // namespace screens
