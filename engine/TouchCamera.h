#pragma once
#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/TypeRegistry.h"

namespace engine {

class BoxCollider2D;
class Camera;
class Engine;

// The touch camera of a picture larger than the screen: it pans by drag and zooms by pinch (the
// presenters turn mouse drags, the wheel, +/- keys and two-finger touch into pan and zoom), keeps the
// view inside its bounds, glides to a target, and turns taps into two events: the pick of the frontmost
// 2D collider under the tap (see WorldPick) and then the tap itself at its screen position.
//
// It sits on an object with a Camera. While the component is disabled, pan, zoom and glides are
// ignored; taps are still reported (their listeners decide what a tap means in their state).
class TouchCamera : public Component {
  public:
    static void describe(engine::TypeBuilder<TouchCamera>& t);

    // The world rectangle the view stays inside (both zero: no limit).
    Vec2 boundsMin;
    Vec2 boundsMax;
    // Smallest and largest orthographic size (the largest is also held to what fits the bounds).
    float minSize = 2.4f;
    float maxSize = 19.2f;
    // Seconds a glide to a target takes.
    float focusTime = 0.6f;

    using TapListener = std::function<void(Vec2 screenPosition, bool doubleTap, bool longTap)>;
    using PickListener = std::function<void(BoxCollider2D* collider, Vec3 position)>;
    // A listener stays as long as the subscription.
    Subscription addTapListener(TapListener listener);
    Subscription addPickListener(PickListener listener);

    // Moves the picture with the finger by a canvas-pixel delta (a drag to the right shows what is left).
    void pan(Vec2 canvasDelta);
    // Zooms by factor (above 1 zooms in), keeping the world point under the canvas point in place.
    void zoom(float factor, Vec2 atCanvas);
    // Glides the view so that the point comes to the centre (as far as the bounds allow).
    void focusOn(Vec3 worldPoint);
    bool gliding() const { return gliding_; }
    // Puts the view back inside the bounds and the size limits.
    void clampView();

    Camera* camera() const;
    void awake() override;
    void update() override;

    // The touch camera of the loaded scenes that takes taps (an active one; enabled or not), or nullptr.
    static TouchCamera* live(const Engine& engine);
    // A tap at a canvas point: the pick event (when a collider is hit), then the tap event, delivered to
    // the live touch camera's listeners. False when no touch camera is live.
    static bool tap(const Engine& engine, Vec2 canvasPoint);

  private:
    bool hasBounds() const { return boundsMax.x > boundsMin.x && boundsMax.y > boundsMin.y; }
    float sizeLimit() const;
    std::map<int, TapListener> taps_;
    std::map<int, PickListener> picks_;
    int nextId_ = 0;
    SubscriptionLife life_;
    bool gliding_ = false;
    Vec2 glideFrom_;
    Vec2 glideTo_;
    float glideElapsed_ = 0;
};

}  // namespace engine
