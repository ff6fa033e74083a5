#pragma once

namespace screens {
// Registers the navigation screens' component types, static operations and session resets.
void registerScreens();
}  // namespace screens
