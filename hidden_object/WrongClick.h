#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace hidden_object {

// The marker left by a tap that found nothing: its sprite shakes around its rest position for a moment,
// then rests; the marker goes away after `lifetime` seconds.
class WrongClick : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<WrongClick>& t);

    float shake = 0.3f;  // seconds of shaking left
    float shakeAmount = 0.06f;
    float decreaseFactor = 1.0f;
    float lifetime = 1.0f;
    engine::GameObject* sprite = nullptr;  // the shaking picture (default: the first child)
    engine::Animator* animator = nullptr;

    void start() override;
    void update() override;

  private:
    engine::Vec3 rest_;
    bool resting_ = false;
};

}  // namespace hidden_object
