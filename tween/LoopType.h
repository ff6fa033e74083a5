#pragma once
#include <optional>
#include <string>

namespace tween {

// What a tween does when it reaches its end. Values are stored with story content.
enum class LoopType {
    none = 0,  // stop at the end
    loop,      // jump back to the start and run again
    pingPong,  // run back to the start, then forwards again, and so on
};

const char* loopTypeName(LoopType type);
// "none", "loop", "pingPong" (case ignored; "ping-pong" and "ping_pong" too).
std::optional<LoopType> loopTypeFromName(const std::string& name);
std::optional<LoopType> loopTypeFromInt(int value);
// As above, falling back to none with a logged warning that names the caller.
LoopType parseLoopType(const std::string& name, const std::string& where);
LoopType parseLoopType(int value, const std::string& where);

}  // namespace tween
