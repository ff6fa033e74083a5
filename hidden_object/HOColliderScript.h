#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/TypeRegistry.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class TouchCamera;
}  // namespace engine

namespace hidden_object {

// The tap handler on the touch camera of a hidden-object level. A pick of a listed object's collider
// finds it (broadcast "OjbectClicked", a find effect, the object vanishes); any other tap outside the
// interface is checked 0.2 seconds later and, when nothing was found meanwhile, leaves a wrong-tap
// marker and costs time.
class HOColliderScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<HOColliderScript>& t);

    static constexpr float checkDelay = 0.2f;
    static constexpr float markerDepth = 10;  // units in front of the camera
    static constexpr float effectLifetime = 1.0f;

    engine::GameObject* correctEffect = nullptr;  // template of the find effect
    engine::GameObject* wrongMarker = nullptr;    // template of the wrong-tap marker

    // A pick made by the last tap that the wrong-tap check has not yet seen.
    static inline bool isCorrectSelected = false;

    void onPick(engine::BoxCollider2D* collider, engine::Vec3 position);
    void onTap(engine::Vec2 screenPosition, bool doubleTap, bool longTap);
    void CheckWrong(engine::Vec2 screenPosition);

    void onEnable() override;
    void onDisable() override;

    static void resetStatics() { isCorrectSelected = false; }

  private:
    engine::TouchCamera* touch() const;
    engine::GameObject* spawn(engine::GameObject* original, engine::Vec3 at, float lifetime);
    engine::Subscription tapListener_;
    engine::Subscription pickListener_;
};

}  // namespace hidden_object
