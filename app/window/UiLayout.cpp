/*
 * Works out where UI elements lie on the canvas and how the canvas lies on an output. Element
 * rectangles have y up and the canvas has y down, so a frame pairs a rectangle with an affine map
 * that holds the flip. of() collects the chain of parents, starts from the canvas frame and
 * applies child() once per level, so scales and rotations add up on the way down. Hit tests run
 * the same map backwards.
 */
#include "app/window/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace app {
namespace {
constexpr float kPi = 3.14159265358979f;

bool finite(float v) { return std::isfinite(v); }
bool finite(engine::Vec2 v) { return finite(v.x) && finite(v.y); }

// cos of an angle in degrees, exact for the multiples of 90 that scenes use to mirror.
float cosDegrees(float degrees) {
    // Cosine is even, so the sign can go: -180 and 540 both become 180.
    float m = std::fmod(std::fabs(degrees), 360.0f);
    if (m == 0) return 1;
    // An exact 0 lets degenerate() recognise an element turned edge-on; std::cos with a rounded pi
    // would leave a tiny scale instead.
    if (m == 90 || m == 270) return 0;
    if (m == 180) return -1;
    return std::cos(degrees * kPi / 180.0f);
}
}  // namespace

Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

std::optional<Affine> Affine::inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane cannot be undone.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return std::nullopt;
    Affine r{d / det, -b / det, -c / det, a / det, 0, 0};
    // Chosen so that the point (tx, ty) goes back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine::lengthScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Affine Affine::rotation(float degrees) {
    float cs = cosDegrees(degrees);
    // sin(x) is cos(x - 90), which keeps quarter turns exact: 90 degrees gives cs 0 and sn 1,
    // taking (1, 0) to (0, 1).
    float sn = cosDegrees(degrees - 90);
    return {cs, sn, -sn, cs, 0, 0};
}

std::array<engine::Vec2, 4> UiFrame::corners() const {
    const Rect& r = rect;
    return {toCanvas.apply({r.x, r.y + r.h}), toCanvas.apply({r.x + r.w, r.y + r.h}),
            toCanvas.apply({r.x + r.w, r.y}), toCanvas.apply({r.x, r.y})};
}

engine::Vec2 UiFrame::centre() const { return toCanvas.apply({rect.x + rect.w / 2, rect.y + rect.h / 2}); }

bool UiFrame::contains(engine::Vec2 p) const {
    // This limit on the determinant is stricter than the one in inverse(), so a frame that passes
    // has an inverse.
    if (degenerate()) return false;
    auto inv = toCanvas.inverse();
    return inv && rect.contains(inv->apply(p));
}

bool UiFrame::degenerate() const {
    if (!finite(rect.x) || !finite(rect.y) || !finite(rect.w) || !finite(rect.h)) return true;
    if (rect.w <= 0 || rect.h <= 0) return true;
    float det = toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c;
    return !std::isfinite(det) || std::fabs(det) < 1e-9f || !finite(toCanvas.tx) || !finite(toCanvas.ty);
}

Rect UiFrame::canvasBounds() const {
    // A mirrored or turned frame may have its corners in another order, so the extremes are
    // searched for.
    auto c = corners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

UiFrame UiLayout::canvas() { return {{0, 0, kCanvasWidth, kCanvasHeight}, {1, 0, 0, -1, 0, kCanvasHeight}}; }

UiFrame UiLayout::canvasRect(float x, float top, float w, float h) {
    return {{0, 0, w, h}, {1, 0, 0, -1, x, top + h}};
}

UiFrame UiLayout::root(const engine::GameObject&) { return canvas(); }

// Example: in a parent 1080 wide, anchors 0 and 1 with sizeDelta.x -80, a pivot of 0.5 and no
// offset give a width of 1000, the pivot at 540 and the left edge at 40.
UiFrame UiLayout::child(const UiFrame& parent, const engine::GameObject& object) {
    const Rect& p = parent.rect;
    UiFrame out;
    engine::Vec2 pivot;
    if (auto* rt = object.getComponent<engine::RectTransform>()) {
        float ax0 = p.x + rt->anchorMin.x * p.w, ax1 = p.x + rt->anchorMax.x * p.w;
        float ay0 = p.y + rt->anchorMin.y * p.h, ay1 = p.y + rt->anchorMax.y * p.h;
        float w = (ax1 - ax0) + rt->sizeDelta.x;
        float h = (ay1 - ay0) + rt->sizeDelta.y;
        pivot = {ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x,
                 ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition.y};
        out.rect = {pivot.x - w * rt->pivot.x, pivot.y - h * rt->pivot.y, w, h};
    } else {
        out.rect = p;
        pivot = {p.x + p.w / 2, p.y + p.h / 2};
    }
    // An empty rectangle makes the frame degenerate, so it catches no points.
    if (!finite(pivot)) {
        out.rect = {};
        out.toCanvas = parent.toCanvas;
        return out;
    }
    const auto& s = object.localScale;
    const auto& e = object.localEulerAngles;
    // Moving the pivot to the origin and back makes the scale and the rotation leave the pivot in
    // place.
    Affine local = Affine::translation(-pivot.x, -pivot.y);
    local = local.then(Affine::scaling(s.x * cosDegrees(e.y), s.y * cosDegrees(e.x)));
    if (std::fmod(e.z, 360.0f) != 0) local = local.then(Affine::rotation(e.z));
    local = local.then(Affine::translation(pivot.x, pivot.y));
    out.toCanvas = local.then(parent.toCanvas);
    return out;
}

UiFrame UiLayout::of(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    // The last entry is the root, which root() has handled, so the loop starts one below it and
    // ends at the object itself.
    UiFrame frame = root(*chain.back());
    for (size_t i = chain.size() - 1; i-- > 0;) frame = child(frame, *chain[i]);
    return frame;
}

Affine UiLayout::fit(float outputWidth, float outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    // The tighter side decides: an output of 1920 x 1080 gives a scale of 0.5625, a picture 607.5
    // wide and a left margin of 656.25.
    float s = std::min(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight);
    return {s, 0, 0, s, (outputWidth - kCanvasWidth * s) / 2, (outputHeight - kCanvasHeight * s) / 2};
}

UiLayout::AlertGeometry UiLayout::alert() {
    constexpr float w = 860, h = 600;
    constexpr float x = (kCanvasWidth - w) / 2, top = (kCanvasHeight - h) / 2;
    return {canvasRect(x, top, w, h), canvasRect(x + 40, top + 40, w - 80, 100),
            canvasRect(x + 40, top + 150, w - 80, 300), canvasRect(x, top + h - 140, w, 140)};
}

UiFrame UiLayout::dropdownRow(const UiFrame& dropdown, int index, int count) {
    Rect b = dropdown.canvasBounds();
    float rowH = std::clamp(b.h, 60.0f, 160.0f);
    float listH = rowH * static_cast<float>(std::max(count, 0));
    float top = b.y + b.h;
    // With the drop-down at 1600 to 1700 and five rows of 100, the list would end at 2200, so it
    // starts at 1100 instead. It never starts above the canvas.
    if (top + listH > kCanvasHeight) top = std::max(0.0f, b.y - listH);
    return canvasRect(b.x, top + rowH * static_cast<float>(index), b.w, rowH);
}

}  // namespace app
