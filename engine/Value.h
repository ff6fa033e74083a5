#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A loosely typed value passed to operations invoked by name (buttons, flowcharts, the scenario runner).
using Value = std::variant<std::monostate, bool, int, float, std::string>;

std::string valueToString(const Value& v);
// Parses a textual argument into the type a callee expects; nullopt when it does not parse.
std::optional<int> parseIntStrict(const std::string& s);
std::optional<float> parseFloatStrict(const std::string& s);
std::optional<bool> parseBool(const std::string& s);

}  // namespace engine
