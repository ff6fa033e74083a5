/*
 * Turns a Value into text and parses text back into int, float or bool. The parsers accept a
 * string only if the conversion reaches its end, and otherwise return nullopt.
 */
#include "engine/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

std::string valueToString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::ostringstream os;
            // Default stream formatting keeps six significant digits, so 1234567.0f becomes
            // "1.23457e+06".
            os << f;
            return os.str();
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, v);
}

std::optional<int> parseIntStrict(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // errno was cleared beforehand because strtol sets it on overflow but never resets it. "12x"
    // fails since end stops at the x.
    if (errno != 0 || end == s.c_str() || *end != '\0') return std::nullopt;
    // Needed where long has 64 bits: 2147483648 fits there but not in an int.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> parseFloatStrict(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The finite test refuses "inf" and "nan" as well as overflow such as "1e50".
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(const std::string& s) {
    if (s == "true" || s == "True" || s == "1") return true;
    if (s == "false" || s == "False" || s == "0") return false;
    return std::nullopt;
}

}  // namespace engine
