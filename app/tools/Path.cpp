/*
 * Collects an outline as a list of points. Each curve starts from the last point added, so the
 * order of calls decides the outline, and shape() hands the list over as one polygon.
 */
#include "app/tools/Path.h"

namespace art {

namespace {
constexpr int kCurveSteps = 24;
}

Path::Path(Point start) { points_.push_back(start); }

Path& Path::lineTo(Point p) {
    points_.push_back(p);
    return *this;
}

Path& Path::quadTo(Point c, Point e) {
    Point s = points_.back();
    // Starts at 1 because s is already in the list; at the last step u is 0, which lands on e.
    for (int i = 1; i <= kCurveSteps; ++i) {
        float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
        points_.push_back(
            {u * u * s.x + 2 * u * t * c.x + t * t * e.x, u * u * s.y + 2 * u * t * c.y + t * t * e.y});
    }
    return *this;
}

Path& Path::curveTo(Point c1, Point c2, Point e) {
    Point s = points_.back();
    for (int i = 1; i <= kCurveSteps; ++i) {
        float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
        float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points_.push_back({a * s.x + b * c1.x + c * c2.x + d * e.x, a * s.y + b * c1.y + c * c2.y + d * e.y});
    }
    return *this;
}

Path& Path::mirrored(float axis) {
    // A copy, since appending to points_ while walking it could invalidate the iterators.
    std::vector<Point> half = points_;
    for (auto it = half.rbegin(); it != half.rend(); ++it) points_.push_back({2 * axis - it->x, it->y});
    return *this;
}

Shape Path::shape() const { return Shape::polygon(points_); }

}  // namespace art
