#pragma once

namespace art {

// A position in pixels; x to the right, y downwards.
struct Point {
    float x = 0;
    float y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }

}  // namespace art
