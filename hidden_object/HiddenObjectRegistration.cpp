#include "hidden_object/HiddenObjectRegistration.h"

#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "hidden_object/HOColliderScript.h"
#include "hidden_object/HOGameplayScript.h"
#include "hidden_object/HOUIScript.h"

namespace hidden_object {

void registerHiddenObject() {
    engine::StaticReset::add(&HOGameplayScript::resetStatics);
    engine::StaticReset::add(&HOUIScript::resetStatics);
    engine::StaticReset::add(&HOColliderScript::resetStatics);
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerHiddenObject), true);

}  // namespace hidden_object
