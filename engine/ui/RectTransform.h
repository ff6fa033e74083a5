#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Layout rectangle of a UI element relative to its parent's rectangle (reference canvas pixels).
class RectTransform : public Component {
  public:
    static void describe(engine::TypeBuilder<RectTransform>& t);
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};

}  // namespace engine
