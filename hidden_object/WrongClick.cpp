#include "hidden_object/WrongClick.h"

#include "engine/ComponentRegistry.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace hidden_object {

void WrongClick::start() {
    if (animator) animator->setEnabled(true);
    // A copy of the marker shakes its own picture: without a reference, its first child.
    if (!sprite && gameObject()->childCount() > 0) sprite = gameObject()->child(0);
    if (sprite) rest_ = sprite->localPosition;
    if (lifetime > 0) {
        engine::GameObject* self = gameObject();
        invoke([self] { engine::Engine::current().destroy(self); }, lifetime);
    }
}

void WrongClick::update() {
    if (!sprite || resting_) return;
    if (shake > 0) {
        auto& random = engine::Engine::current().random();
        // A point of the ball of radius shakeAmount, drawn evenly.
        engine::Vec3 d;
        do {
            d = {random.value() * 2 - 1, random.value() * 2 - 1, random.value() * 2 - 1};
        } while (d.x * d.x + d.y * d.y + d.z * d.z > 1);
        sprite->localPosition = rest_ + d * shakeAmount;
        shake -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        shake = 0;
        sprite->localPosition = rest_;
        resting_ = true;
    }
}

void WrongClick::describe(engine::TypeBuilder<WrongClick>& t) {
    t.name("WrongClick")
        .field("shake", &WrongClick::shake)
        .field("shakeAmount", &WrongClick::shakeAmount)
        .field("decreaseFactor", &WrongClick::decreaseFactor)
        .field("lifetime", &WrongClick::lifetime)
        .field("sprite", &WrongClick::sprite)
        .field("animator", &WrongClick::animator);
}
static const engine::TypeRegistrar<WrongClick> registrar;

}  // namespace hidden_object
