#pragma once
#include <cstdint>

namespace art {

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // 0xRRGGBB with the given alpha.
    static Color hex(uint32_t rgb, float alpha = 1.0f);
    static Color grey(float level, float alpha = 1.0f);
    // Hue in degrees, saturation and value 0..1.
    static Color hsv(float hue, float saturation, float value, float alpha = 1.0f);

    Color withAlpha(float alpha) const;
    // Linear blend towards other: t = 0 gives this colour, t = 1 gives other.
    Color mix(const Color& other, float t) const;
    Color lighter(float t) const;
    Color darker(float t) const;
    // Channel-wise product, as a sprite tinted by a renderer colour is drawn.
    Color multiply(const Color& tint) const;
};

namespace colors {
inline constexpr Color transparent{0, 0, 0, 0};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
}  // namespace colors

}  // namespace art
