/*
 * Converts loop types to and from names and numbers. The parse functions build on the optional
 * lookups and replace a failed result with none after logging it.
 */
#include "tween/LoopType.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace tween {

const char* loopTypeName(LoopType type) {
    switch (type) {
        case LoopType::none:
            return "none";
        case LoopType::loop:
            return "loop";
        case LoopType::pingPong:
            return "pingPong";
    }
    return "none";
}

// Drops hyphens and underscores wherever they stand and folds case before comparing, so
// "Ping-Pong" becomes "pingpong" and matches.
std::optional<LoopType> loopTypeFromName(const std::string& name) {
    std::string key;
    for (unsigned char c : name)
        if (c != '-' && c != '_') key += static_cast<char>(std::tolower(c));
    if (key == "none") return LoopType::none;
    if (key == "loop") return LoopType::loop;
    if (key == "pingpong") return LoopType::pingPong;
    return std::nullopt;
}

std::optional<LoopType> loopTypeFromInt(int value) {
    // pingPong serves as the upper bound, so a loop type added after it is rejected until this
    // check names the new last one.
    if (value < 0 || value > static_cast<int>(LoopType::pingPong)) return std::nullopt;
    return static_cast<LoopType>(value);
}

LoopType parseLoopType(const std::string& name, const std::string& where) {
    if (auto type = loopTypeFromName(name)) return *type;
    engine::Log::warning(where + ": unknown loop type \"" + name + "\", using none");
    return LoopType::none;
}

LoopType parseLoopType(int value, const std::string& where) {
    if (auto type = loopTypeFromInt(value)) return *type;
    engine::Log::warning(where + ": unknown loop type " + std::to_string(value) + ", using none");
    return LoopType::none;
}

}  // namespace tween
