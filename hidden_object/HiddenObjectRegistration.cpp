#include "hidden_object/HiddenObjectRegistration.h"

#include "engine/StaticReset.h"
#include "hidden_object/HOColliderScript.h"
#include "hidden_object/HOGameplayScript.h"
#include "hidden_object/HOUIScript.h"

namespace hidden_object {

void registerHiddenObject() {
    engine::StaticReset::add(&HOGameplayScript::resetStatics);
    engine::StaticReset::add(&HOUIScript::resetStatics);
    engine::StaticReset::add(&HOColliderScript::resetStatics);
}

}  // namespace hidden_object
