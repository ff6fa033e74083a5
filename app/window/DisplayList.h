#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/window/PresenterState.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

namespace app {

// How much of a filled image shows. Filled images carry no direction of their own, so it follows the
// shape: a wide image (at least 1.25 times as wide as high) fills from the left like a bar, a tall one
// from the bottom, a squarish one clockwise from the top like a ring.
enum class FillMode { None, Horizontal, Vertical, Radial };

// One thing to draw, in canvas pixels (origin top-left, y down).
struct DrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    // Corners of the item's rectangle: top-left, top-right, bottom-right, bottom-left (mirrored or
    // rotated items simply have them elsewhere).
    std::array<engine::Vec2, 4> corners{};
    engine::Color color;
    // Quad: the picture, tinted by color; none (or unusable pixels) draws a flat rectangle in color.
    std::shared_ptr<const engine::Texture> texture;
    FillMode fill = FillMode::None;
    float fillAmount = 1;
    // Text: wrapped into the rectangle (width x height in the element's own units), centred vertically.
    std::string text;
    int fontSize = 40;
    bool bold = false;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
    float width = 0, height = 0;
    bool singleLine = false;  // an input field's line: not wrapped, its end stays visible
    bool caret = false;       // a text caret after the end of the text
};

// Everything the screen shows right now, in drawing order: world sprites (by sorting layer, then order
// in layer), then the UI of every loaded scene (scenes in load order, the persistent one last; children
// over their parents, later siblings over earlier ones), then an open drop-down list, then the top
// native alert as a modal dialog. Building it touches no pixels; its hash tells whether anything
// visible changed since the last picture.
class DisplayList {
  public:
    static DisplayList build(engine::Engine& engine, const PresenterState& state = {});

    const std::vector<DrawItem>& items() const { return items_; }
    uint64_t hash() const { return hash_; }

    // Sorting layers from back to front. A layer not in the list draws with "Default".
    static const std::vector<std::string>& sortingLayers();
    static int sortingLayerIndex(const std::string& name);

  private:
    std::vector<DrawItem> items_;
    uint64_t hash_ = 0;
};

}  // namespace app
