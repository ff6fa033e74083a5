/*
 * Reads a colour written in hex; out is changed only after the whole text has passed.
 */
#include "engine/Math.h"

#include <cctype>

namespace engine {

bool parseHtmlColor(const std::string& text, Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Checked first because std::stoi would accept a partial number such as "1g" and throw on
    // "g1".
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](size_t i) {
        return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f;
    };
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
    return true;
}

}  // namespace engine
