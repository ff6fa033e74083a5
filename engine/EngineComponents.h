#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

struct FieldContext;
struct PersistentCall;

// Reads the calls of a button or toggle from scene data: [{"target": PATH, "type": T, "method": M,
// "arg": A | "args": [...]}]; the type and operation must exist, the targets are resolved later.
bool readPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldContext& ctx,
                         std::string& error);
// Registers the engine's own component types (UI elements, sprites, audio) for scene data.
void registerEngineComponents();
// Registers the Animator component type; called by registerEngineComponents.
void registerAnimatorComponents();
}  // namespace engine
