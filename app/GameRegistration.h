#pragma once
#include <map>
#include <string>

namespace game {
// Describes now every type, static operation and session reset that the linked libraries queued (each
// class registers itself; a new engine does the same). Needed only before a lookup outside an engine,
// as the content check makes.
void registerGame();
// Hands the build settings (name -> value) to the game; serverBase, when not empty, replaces the scheme,
// host and port of every server address.
void applySettings(const std::map<std::string, std::string>& settings, const std::string& serverBase);
}  // namespace game
