#pragma once
#include <map>
#include <string>

namespace game {
// Registers every component type, static operation and session reset of the game (once per process).
void registerGame();
// Hands the build settings (name -> value) to the game; serverBase, when not empty, replaces the scheme,
// host and port of every server address.
void applySettings(const std::map<std::string, std::string>& settings, const std::string& serverBase);
}  // namespace game
