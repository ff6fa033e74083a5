#include "app/tools/Color.h"

#include <algorithm>

namespace art {

Color Color::hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Color Color::grey(float level, float alpha) { return {level, level, level, alpha}; }

Color Color::withAlpha(float alpha) const { return {r, g, b, alpha}; }

Color Color::mix(const Color& other, float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::lighter(float t) const { return mix(colors::white.withAlpha(a), t); }

Color Color::darker(float t) const { return mix(colors::black.withAlpha(a), t); }

Color Color::multiply(const Color& tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }

}  // namespace art
