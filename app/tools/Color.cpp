/*
 * Builds and adjusts straight-alpha colours by value; lighter and darker are mixes towards white
 * or black that are first given this colour's alpha, so opacity survives.
 */
#include "app/tools/Color.h"

#include <cmath>

#include <algorithm>

namespace art {

Color Color::hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Color Color::grey(float level, float alpha) { return {level, level, level, alpha}; }

Color Color::withAlpha(float alpha) const { return {r, g, b, alpha}; }

// Clamping t keeps the result between the two colours, whatever the caller passes.
Color Color::mix(const Color& other, float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::lighter(float t) const { return mix(colors::white.withAlpha(a), t); }

Color Color::darker(float t) const { return mix(colors::black.withAlpha(a), t); }

Color Color::multiply(const Color& tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }

Color Color::hsv(float hue, float saturation, float value, float alpha) {
    // The cast drops whole turns but truncates towards zero, so the next line must lift negative
    // hues: 390 becomes 30, -30 becomes 330. At full saturation and value, hue 210 gives x = 0.5
    // and the colour (0, 0.5, 1).
    float h = hue - 360.0f * static_cast<float>(static_cast<int>(hue / 360.0f));
    if (h < 0) h += 360;
    float c = value * saturation, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, alpha};
}

}  // namespace art
