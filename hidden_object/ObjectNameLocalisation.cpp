#include "hidden_object/ObjectNameLocalisation.h"

#include "engine/ComponentRegistry.h"

#include <string>

#include "engine/GameObject.h"
#include "hidden_object/HOGameplayScript.h"
#include "localization/TextLocalize.h"

namespace hidden_object {

void ObjectNameLocalisation::onEnable() {
    auto* text = gameObject()->getComponent<localization::TextLocalize>();
    if (!text) return;
    text->key = std::to_string(HOGameplayScript::levelNumber());
    text->localize();
}

void ObjectNameLocalisation::describe(engine::TypeBuilder<ObjectNameLocalisation>& t) {
    t.name("ObjectNameLocalisation");
}
static const engine::TypeRegistrar<ObjectNameLocalisation> registrar;

}  // namespace hidden_object
