#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/tools/Point.h"

namespace art {

// The box a shape lies in; pixels outside it are never touched when the shape is painted.
struct Bounds {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};

// A filled 2D shape given by its signed distance (in pixels, negative inside) and its bounds. Painting
// turns the distance into an anti-aliased coverage, so shapes combine (unite, subtract, intersect) and
// keep smooth edges.
class Shape {
  public:
    using Distance = std::function<float(float x, float y)>;
    Shape(Bounds bounds, Distance distance);

    static Shape rect(float x, float y, float w, float h);
    static Shape roundRect(float x, float y, float w, float h, float radius);
    static Shape circle(Point centre, float radius);
    static Shape ellipse(Point centre, float rx, float ry);
    // A thick line with round ends.
    static Shape capsule(Point a, Point b, float radius);
    // A closed polygon (even-odd rule), any winding.
    static Shape polygon(std::vector<Point> points);
    // Round-ended thick segments through the points.
    static Shape polyline(const std::vector<Point>& points, float radius);
    static Shape ring(Point centre, float radius, float width);
    static Shape star(Point centre, float outer, float inner, int tips, float rotation = 0);
    static Shape heart(Point centre, float size);

    Shape unite(const Shape& other) const;
    Shape subtract(const Shape& other) const;
    Shape intersect(const Shape& other) const;
    // Grown outwards by amount pixels (shrunk when negative).
    Shape grown(float amount) const;
    Shape translated(Point by) const;
    // The mirror image across the vertical line x = axis.
    Shape mirrored(float axis) const;
    // This shape together with its mirror image across x = axis.
    Shape symmetric(float axis) const { return unite(mirrored(axis)); }

    float distance(float x, float y) const { return distance_(x, y); }
    const Bounds& bounds() const { return bounds_; }

  private:
    Bounds bounds_;
    Distance distance_;
};

}  // namespace art
