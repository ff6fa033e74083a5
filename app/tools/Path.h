#pragma once
#include <vector>

#include "app/tools/Point.h"
#include "app/tools/Shape.h"

namespace art {

// An outline built from straight and curved pieces, flattened into points for a polygon shape.
class Path {
  public:
    explicit Path(Point start);
    Path& lineTo(Point p);
    // Quadratic and cubic Bezier curves from the current point.
    Path& quadTo(Point control, Point end);
    Path& curveTo(Point control1, Point control2, Point end);
    // The same outline mirrored around the vertical line x = axis, appended in reverse order, so that a
    // left half drawn top to bottom becomes a symmetric closed outline.
    Path& mirrored(float axis);

    const std::vector<Point>& points() const { return points_; }
    Shape shape() const;

  private:
    std::vector<Point> points_;
};

}  // namespace art
