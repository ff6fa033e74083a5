/*
 * Sorts taps on the level into finds and misses. Two listeners feed it: a pick raises
 * isCorrectSelected and reports the object, and a tap schedules CheckWrong, which uses up the flag
 * or else counts a miss. Because of the delay the pick may arrive before or after the tap, as long
 * as it comes before the check.
 */
#include "hidden_object/HOColliderScript.h"

#include "engine/ComponentRegistry.h"

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TouchCamera.h"
#include "hidden_object/HOGameplayScript.h"
#include "hidden_object/HiddenObject.h"
#include "screens/MiscHelper.h"
#include "state/MessengerConstants.h"

namespace hidden_object {

using engine::Engine;
using engine::GameObject;

engine::TouchCamera* HOColliderScript::touch() const {
    return gameObject()->getComponent<engine::TouchCamera>();
}

void HOColliderScript::onEnable() {
    engine::TouchCamera* t = touch();
    if (!t) return;
    tapListener_ = t->addTapListener([this](engine::Vec2 p, bool d, bool l) { onTap(p, d, l); });
    pickListener_ = t->addPickListener([this](engine::BoxCollider2D* c, engine::Vec3 at) { onPick(c, at); });
}

void HOColliderScript::onDisable() {
    // Both listeners capture this, so their subscriptions must not outlast the enabled state.
    tapListener_.reset();
    pickListener_.reset();
}

// Clones a template under the template's own parent. A lifetime of 0 sets no timer, so the copy
// stays; a missing template gives nullptr.
GameObject* HOColliderScript::spawn(GameObject* original, engine::Vec3 at, float lifetime) {
    if (!original) return nullptr;
    GameObject* copy = Engine::current().clone(*original, original->parent());
    if (!copy) return nullptr;
    copy->setPosition(at);
    copy->setActive(true);
    if (lifetime > 0) {
        // The copy lives in the level's scene; the timer belongs to this handler, which lives as long.
        invoke([copy] { Engine::current().destroy(copy); }, lifetime);
    }
    return copy;
}

void HOColliderScript::onPick(engine::BoxCollider2D* collider, engine::Vec3 position) {
    HOGameplayScript* level = HOGameplayScript::CurrentLevel;
    if (!collider || !level || level->CurState != HOGameplayScript::GameState::Playing) return;
    GameObject* picked = collider->gameObject();
    isCorrectSelected = true;
    auto* h = picked->getComponent<HiddenObject>();
    // The same choice of name as in HOGameplayScript::activate, so the broadcast name matches the
    // listed one.
    std::string name = h && !h->objName.empty() ? h->objName : picked->name();
    Engine::current().messenger().broadcast(state::MessengerConstants::OBJECT_CLICKED, name);
    spawn(correctEffect, position, effectLifetime);
    picked->setActive(false);
}

void HOColliderScript::onTap(engine::Vec2 screenPosition, bool, bool) {
    if (screens::MiscHelper::IsPointerOverUIObject()) return;
    invoke([this, screenPosition] { CheckWrong(screenPosition); }, checkDelay);
}

void HOColliderScript::CheckWrong(engine::Vec2 screenPosition) {
    if (isCorrectSelected) {
        // One find excuses one check; left set, the flag would hide the next miss.
        isCorrectSelected = false;
        return;
    }
    isCorrectSelected = false;
    auto* cam = gameObject()->getComponent<engine::Camera>();
    engine::Vec2 world = cam ? cam->canvasToWorld(screenPosition) : screenPosition;
    engine::Vec3 camPos = gameObject()->position();
    // A camera at z -10 puts the marker at -10 + 10 = 0.
    spawn(wrongMarker, {world.x, world.y, camPos.z + markerDepth}, 0);
    // The level takes off the time, and only while it is Playing.
    if (HOGameplayScript* level = HOGameplayScript::CurrentLevel) level->objectClickResult(false);
}

void HOColliderScript::describe(engine::TypeBuilder<HOColliderScript>& t) {
    t.name("HOColliderScript")
        .resetWith(&resetStatics)
        .field("correctEffect", &HOColliderScript::correctEffect)
        .field("wrongMarker", &HOColliderScript::wrongMarker);
}
static const engine::TypeRegistrar<HOColliderScript> registrar;

}  // namespace hidden_object
