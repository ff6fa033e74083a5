#include "screens/LevelSelectionRegistration.h"

#include "avatar/CharacterSelectionScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/ui/Slider.h"
#include "screens/LevelSelectionScript.h"

namespace screens {

void registerLevelSelection() {
    engine::StaticReset::add(&LevelSelectionScript::resetStatics);
}

}  // namespace screens
