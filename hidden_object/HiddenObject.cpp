#include "hidden_object/HiddenObject.h"

#include "engine/ComponentRegistry.h"

#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "hidden_object/HOGameplayScript.h"
#include "state/MessengerConstants.h"

namespace hidden_object {

void HiddenObject::awake() {
    objName = gameObject()->name();
    if (auto* c = gameObject()->getComponent<engine::BoxCollider2D>()) c->setEnabled(false);
}

void HiddenObject::Activate(int index) {
    if (auto* c = gameObject()->getComponent<engine::BoxCollider2D>()) c->setEnabled(true);
    id = index;
}

void HiddenObject::Clicked(const std::string& name) {
    if (name != objName) return;
    if (HOGameplayScript* level = HOGameplayScript::CurrentLevel) level->ObjectClicked(id);
}

void HiddenObject::onEnable() {
    auto& m = engine::Engine::current().messenger();
    m.markPermanent(state::MessengerConstants::OBJECT_CLICKED);
    listener_ = m.addListener<std::string>(state::MessengerConstants::OBJECT_CLICKED,
                                           [this](const std::string& name) { Clicked(name); });
}

void HiddenObject::onDisable() { listener_.reset(); }

void HiddenObject::describe(engine::TypeBuilder<HiddenObject>& t) {
    t.name("HiddenObject")
        .field("hintOffset", &HiddenObject::hintOffset)
        .field("mirrorHint", &HiddenObject::mirrorHint)
        .op("Activate", &HiddenObject::Activate)
        .op("Clicked", &HiddenObject::Clicked);
}
static const engine::TypeRegistrar<HiddenObject> registrar;

}  // namespace hidden_object
