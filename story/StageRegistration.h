#pragma once

namespace story {
// Registers the stage commands (speech with animations, set-animation, trigger, sorting, movement,
// camera and broadcast commands) and the stage components.
void registerStage();
}  // namespace story
