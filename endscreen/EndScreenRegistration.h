#pragma once

namespace endscreen {
// Installs the end screen's hooks in the back-key handler and the resets of the end screen's statics (the
// types describe themselves).
void registerEndScreen();
}  // namespace endscreen
