#pragma once

namespace engine {
// Registers the engine's own component types (UI elements, sprites, audio) for scene data.
void registerEngineComponents();
}  // namespace engine
