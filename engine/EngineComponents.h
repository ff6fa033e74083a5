#pragma once

namespace engine {
// Registers the engine's own component types (UI elements, sprites, audio) for scene data.
void registerEngineComponents();
// Registers the Animator component type; called by registerEngineComponents.
void registerAnimatorComponents();
}  // namespace engine
