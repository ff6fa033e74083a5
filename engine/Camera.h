#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace engine {

class Engine;

// The orthographic camera the world sprites are seen through. Its object's world position is the centre
// of the view; the reference canvas (1080 x 1920 pixels, origin top left, y down) spans twice
// orthographicSize world units (y up) in height. The default 9.6 makes one unit 100 canvas pixels.
class Camera : public Component {
  public:
    static void describe(engine::TypeBuilder<Camera>& t);

    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    static constexpr float kDefaultSize = 9.6f;

    float orthographicSize = kDefaultSize;

    Vec2 centre() const;
    // Canvas pixels per world unit at the current size.
    float pixelsPerUnit() const;
    // Half the visible width and height, in world units.
    Vec2 halfExtents() const;
    Vec2 worldToCanvas(Vec2 world) const;
    Vec2 canvasToWorld(Vec2 canvas) const;

    // The camera the world is drawn with: the active, enabled camera of the most recently loaded scene
    // that has one (the persistent scene last); nullptr when there is none.
    static Camera* main(const Engine& engine);
};

}  // namespace engine
