/*
 * Small value types for vectors and colours, plus a colour parser. Comparisons are exact,
 * component by component, so results that differ only by rounding are unequal.
 */
#pragma once
#include <string>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

struct Color {
    // Opaque white unless set.
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA" (the leading # optional); false when malformed.
bool parseHtmlColor(const std::string& text, Color& out);

}  // namespace engine
