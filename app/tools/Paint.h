#pragma once
#include "app/tools/Color.h"
#include "app/tools/Point.h"

namespace art {

// What a shape is filled with: one colour, or a linear or radial gradient between two colours (clamped
// beyond its ends).
class Paint {
  public:
    Paint(Color color);  // NOLINT(google-explicit-constructor): a colour is the common paint
    static Paint linear(Point from, Color fromColor, Point to, Color toColor);
    static Paint vertical(float top, Color topColor, float bottom, Color bottomColor);
    static Paint radial(Point centre, float radius, Color inner, Color outer);

    Color at(float x, float y) const;
    // The same paint with every colour's alpha multiplied by opacity.
    Paint faded(float opacity) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    Color c0_;
    Color c1_;
    Point p0_;
    Point p1_;
    float radius_ = 1;
};

}  // namespace art
