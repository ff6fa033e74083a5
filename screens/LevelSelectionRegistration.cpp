#include "screens/LevelSelectionRegistration.h"

#include "avatar/CharacterSelectionScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "screens/LevelSelectionScript.h"

namespace screens {

void registerLevelSelection() { engine::StaticReset::add(&LevelSelectionScript::resetStatics); }

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerLevelSelection), true);

}  // namespace screens
