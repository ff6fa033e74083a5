/*
 * Builds 2D shapes as a bounding box plus a closure returning the signed distance from a point to
 * the edge. Basic outlines compute that distance themselves; star and heart only lay out points
 * for polygon. The combining and moving methods wrap copies of their operands' closures in a new
 * one, so a query runs down the chain to the basic outlines. Box and closure are worked out
 * separately, so a change that lets a shape reach further must widen both.
 */
#include "app/tools/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace art {

namespace {

float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// An empty list gives a zero box, since the huge starting values would otherwise leave it inside
// out.
Bounds boundsOf(const std::vector<Point>& points, float pad) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    if (points.empty()) return {};
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

Bounds unionOf(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

Shape::Shape(Bounds bounds, Distance distance) : bounds_(bounds), distance_(std::move(distance)) {}

Shape Shape::rect(float x, float y, float w, float h) { return roundRect(x, y, w, h, 0); }

Shape Shape::roundRect(float x, float y, float w, float h, float radius) {
    // An oversized radius shrinks to half the shorter side: 100 x 40 with radius 30 gets r = 20,
    // hx = 30 and hy = 0, a pill. w and h must not be negative, as std::clamp needs an upper limit
    // that is not below the lower one.
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    return Shape({x - 1, y - 1, x + w + 1, y + h + 1}, [=](float px, float py) {
        float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
        // outside counts beyond the inner box and the min term within it: at the centre of a plain
        // 100 x 40 rectangle, qx = -50 and qy = -20 give -20.
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

Shape Shape::circle(Point c, float radius) {
    return Shape({c.x - radius - 1, c.y - radius - 1, c.x + radius + 1, c.y + radius + 1},
                 [=](float x, float y) { return std::hypot(x - c.x, y - c.y) - radius; });
}

Shape Shape::ellipse(Point c, float rx, float ry) {
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    return Shape({c.x - rx - 1, c.y - ry - 1, c.x + rx + 1, c.y + ry + 1}, [=](float x, float y) {
        // Distance estimate from the implicit form, exact enough at the edge for anti-aliasing.
        float px = (x - c.x) / rx, py = (y - c.y) / ry;
        // k0 is 1 on the edge, and k1 scales the result back to pixels: with rx = 25, a point 26
        // to the right has k0 = 1.04 and k1 = 0.0416, giving 1.
        float k0 = std::hypot(px, py);
        float k1 = std::hypot(px / rx, py / ry);
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    });
}

Shape Shape::capsule(Point a, Point b, float radius) {
    Bounds bb = boundsOf({a, b}, radius + 1);
    return Shape(bb, [=](float x, float y) {
        Point pa{x - a.x, y - a.y}, ba = b - a;
        float len2 = dot(ba, ba);
        // h is the nearest place along the segment, 0 at a and 1 at b; the clamp makes the ends
        // round, and equal end points give a circle.
        float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - radius;
    });
}

Shape Shape::polygon(std::vector<Point> points) {
    Bounds bb = boundsOf(points, 1);
    // The box has to be taken before this move gives the list away. Copies of the closure share
    // the one point list.
    auto v = std::make_shared<const std::vector<Point>>(std::move(points));
    return Shape(bb, [v](float x, float y) {
        const std::vector<Point>& pts = *v;
        size_t n = pts.size();
        if (n < 3) return 1e9f;
        Point p{x, y};
        float d = dot(p - pts[0], p - pts[0]);
        float s = 1;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Point e = pts[j] - pts[i], w = p - pts[i];
            float len2 = dot(e, e);
            float t = len2 > 0 ? std::clamp(dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            Point q = w - e * t;
            d = std::min(d, dot(q, q));
            // An edge flips the sign when it spans p.y and passes on one particular side of p, so
            // an odd number of flips ends negative, meaning inside. The half-open comparison
            // counts a shared corner once and skips level edges.
            bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    });
}

Shape Shape::polyline(const std::vector<Point>& points, float radius) {
    if (points.size() == 1) return circle(points[0], radius);
    Bounds bb = boundsOf(points, radius + 1);
    auto v = std::make_shared<const std::vector<Point>>(points);
    return Shape(bb, [v, radius](float x, float y) {
        float best = 1e9f;
        // Testing i + 1 keeps an empty list from underflowing; best then stays huge and nothing
        // counts as inside.
        for (size_t i = 0; i + 1 < v->size(); ++i) {
            Point a = (*v)[i], b = (*v)[i + 1];
            Point pa{x - a.x, y - a.y}, ba = b - a;
            float len2 = dot(ba, ba);
            float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(pa.x - ba.x * h, pa.y - ba.y * h));
        }
        return best - radius;
    });
}

Shape Shape::ring(Point c, float radius, float width) {
    float half = width / 2;
    return Shape(
        {c.x - radius - half - 1, c.y - radius - half - 1, c.x + radius + half + 1, c.y + radius + half + 1},
        [=](float x, float y) { return std::abs(std::hypot(x - c.x, y - c.y) - radius) - half; });
}

Shape Shape::star(Point c, float outer, float inner, int tips, float rotation) {
    std::vector<Point> pts;
    tips = std::max(tips, 3);
    for (int i = 0; i < tips * 2; ++i) {
        // The quarter turn puts the first tip at the top, as y grows downwards.
        float angle = rotation - std::numbers::pi_v<float> / 2 +
                      static_cast<float>(i) * std::numbers::pi_v<float> / tips;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return polygon(std::move(pts));
}

Shape Shape::heart(Point c, float size) {
    // The classic heart curve, 32 units wide, scaled so that its width is size.
    std::vector<Point> pts;
    const int steps = 96;
    float scale = size / 34.0f;
    for (int i = 0; i < steps; ++i) {
        float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / steps;
        float s = std::sin(t);
        float x = 16 * s * s * s;
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up, so it is subtracted; it runs from -17 to about 12, and the 2.5
        // brings its middle close to c.y.
        pts.push_back({c.x + x * scale, c.y - (y + 2.5f) * scale});
    }
    return polygon(std::move(pts));
}

Shape Shape::unite(const Shape& other) const {
    Distance a = distance_, b = other.distance_;
    return Shape(unionOf(bounds_, other.bounds_),
                 [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); });
}

Shape Shape::subtract(const Shape& other) const {
    Distance a = distance_, b = other.distance_;
    return Shape(bounds_, [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); });
}

Shape Shape::intersect(const Shape& other) const {
    Distance a = distance_, b = other.distance_;
    // Boxes that lie apart give x0 above x1 or y0 above y1, which stands for an empty area.
    Bounds bb{std::max(bounds_.x0, other.bounds_.x0), std::max(bounds_.y0, other.bounds_.y0),
              std::min(bounds_.x1, other.bounds_.x1), std::min(bounds_.y1, other.bounds_.y1)};
    return Shape(bb, [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); });
}

Shape Shape::grown(float amount) const {
    Distance a = distance_;
    float pad = std::max(amount, 0.0f);
    return Shape({bounds_.x0 - pad, bounds_.y0 - pad, bounds_.x1 + pad, bounds_.y1 + pad},
                 [a, amount](float x, float y) { return a(x, y) - amount; });
}

Shape Shape::translated(Point by) const {
    Distance a = distance_;
    return Shape({bounds_.x0 + by.x, bounds_.y0 + by.y, bounds_.x1 + by.x, bounds_.y1 + by.y},
                 [a, by](float x, float y) { return a(x - by.x, y - by.y); });
}

Shape Shape::mirrored(float axis) const {
    Distance a = distance_;
    // The old right edge becomes the new left one: a box from 10 to 20 mirrored across axis 300
    // runs from 580 to 590.
    return Shape({2 * axis - bounds_.x1, bounds_.y0, 2 * axis - bounds_.x0, bounds_.y1},
                 [a, axis](float x, float y) { return a(2 * axis - x, y); });
}

}  // namespace art
