#pragma once
#include <array>
#include <optional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace app {

// A rectangle in an element's own layout space: lower-left corner and size, y up, in reference canvas
// pixels (as RectTransform values are written).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(engine::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const Rect&) const = default;
};

// A 2D affine map (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vec2 apply(engine::Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map followed by outer.
    Affine then(const Affine& outer) const;
    std::optional<Affine> inverse() const;
    // The factor by which the map scales lengths on average (square root of the area factor).
    float lengthScale() const;
    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotation(float degrees);
};

// Where a UI element lies: its rectangle in its own space and the map from that space onto the canvas
// (pixels, origin at the top-left corner, y down).
struct UiFrame {
    Rect rect;
    Affine toCanvas;

    // Corners on the canvas: top-left, top-right, bottom-right, bottom-left of the rectangle.
    std::array<engine::Vec2, 4> corners() const;
    engine::Vec2 centre() const;
    // Whether a canvas point lies inside the rectangle.
    bool contains(engine::Vec2 canvasPoint) const;
    // A rectangle with no area, or a map that flattens it (a scale of 0), shows and catches nothing.
    bool degenerate() const;
    // The axis-aligned bounds on the canvas: x, y of the top-left corner, width, height.
    Rect canvasBounds() const;
};

// Layout of the scene graph on the portrait reference canvas of 1080 x 1920 pixels.
//
// A RectTransform places its element against the parent's rectangle: the anchors pick a box in the
// parent (anchorMin/anchorMax as fractions of it), sizeDelta grows that box, the pivot is the point of the
// element that sits at the anchors' pivot point plus anchoredPosition. The element's localScale (and its
// rotation about z; a rotation of 180 about y or x mirrors it) applies about the pivot and carries over to
// its children. An object without a RectTransform takes its parent's rectangle. Root objects are canvases:
// they always cover the whole reference canvas, whatever their own RectTransform says. localPosition
// plays no part in UI layout (UI moves go through anchoredPosition).
class UiLayout {
  public:
    static constexpr float kCanvasWidth = engine::Camera::kCanvasWidth;
    static constexpr float kCanvasHeight = engine::Camera::kCanvasHeight;

    // The whole canvas.
    static UiFrame canvas();
    // A frame given by a canvas rectangle (top-left corner, size, y down).
    static UiFrame canvasRect(float x, float top, float w, float h);
    static UiFrame root(const engine::GameObject& root);
    static UiFrame child(const UiFrame& parent, const engine::GameObject& child);
    // The frame of any object, found by walking up to its root.
    static UiFrame of(const engine::GameObject& object);

    // The map from the canvas onto an output of the given size: scaled to fit and centred, the rest of
    // the output is the letterbox.
    static Affine fit(float outputWidth, float outputHeight);

    // The modal native alert: its box, title, message and button.
    struct AlertGeometry {
        UiFrame box, title, message, button;
    };
    static AlertGeometry alert();

    // Row `index` of the open option list of a drop-down whose frame is given: the rows hang below it,
    // or above it when they would leave the canvas.
    static UiFrame dropdownRow(const UiFrame& dropdown, int index, int count);
};

}  // namespace app
