#pragma once

namespace flow {
// Registers the flowchart package's component types (Flowchart, Character, SayDialog, MenuDialog,
// CustomTag, SaveManager), its stock command types and the resets of its session statics.
void registerFlow();
}  // namespace flow
