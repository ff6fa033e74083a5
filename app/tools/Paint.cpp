/*
 * Gives a fill's colour at a position. The factories store two colours and a geometry, and at()
 * turns a position into a fraction between the colours and mixes them.
 */
#include "app/tools/Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Paint::Paint(Color color) : c0_(color), c1_(color) {}

Paint Paint::linear(Point from, Color fromColor, Point to, Color toColor) {
    Paint p(fromColor);
    p.kind_ = Kind::Linear;
    p.c1_ = toColor;
    p.p0_ = from;
    p.p1_ = to;
    return p;
}

Paint Paint::vertical(float top, Color topColor, float bottom, Color bottomColor) {
    return linear({0, top}, topColor, {0, bottom}, bottomColor);
}

Paint Paint::radial(Point centre, float radius, Color inner, Color outer) {
    Paint p(inner);
    p.kind_ = Kind::Radial;
    p.c1_ = outer;
    p.p0_ = centre;
    // Keeps the division in at() defined for a radius of zero or less.
    p.radius_ = std::max(radius, 1e-3f);
    return p;
}

Color Paint::at(float x, float y) const {
    switch (kind_) {
        case Kind::Solid:
            return c0_;
        case Kind::Linear: {
            float dx = p1_.x - p0_.x, dy = p1_.y - p0_.y;
            float len2 = dx * dx + dy * dy;
            // Projection onto the axis: from (0, 10) to (0, 30), y = 15 gives 5 * 20 / 400 = 0.25.
            // Coinciding ends give 0, not a division by zero.
            float t = len2 > 0 ? ((x - p0_.x) * dx + (y - p0_.y) * dy) / len2 : 0;
            return c0_.mix(c1_, t);
        }
        case Kind::Radial: {
            float d = std::hypot(x - p0_.x, y - p0_.y) / radius_;
            return c0_.mix(c1_, d);
        }
    }
    return c0_;
}

Paint Paint::faded(float opacity) const {
    Paint p = *this;
    p.c0_.a *= opacity;
    p.c1_.a *= opacity;
    return p;
}

}  // namespace art
