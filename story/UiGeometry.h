#pragma once

namespace engine {
class RectTransform;
}

namespace story {

// Edge offsets of a UI rectangle, as layout code states them: the distance of the rectangle's bottom edge
// from its bottom anchor and of its top edge from its top anchor.
class UiGeometry {
  public:
    // Moves the bottom and top edges to the given offsets; the horizontal layout is kept.
    static void setVerticalOffsets(engine::RectTransform& rect, float bottom, float top);
    static float bottomOffset(const engine::RectTransform& rect);
    static float topOffset(const engine::RectTransform& rect);
};

}  // namespace story
