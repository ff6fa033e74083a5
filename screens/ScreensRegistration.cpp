#include "screens/ScreensRegistration.h"

#include <functional>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ChristmasScript.h"
#include "screens/SceneManagerScript.h"

namespace screens {

void registerScreens() {
    using engine::OperationRegistry;

    OperationRegistry::add("SceneManagerScript.isAssetBundleNetConnected",
                           &SceneManagerScript::isAssetBundleNetConnected);
    OperationRegistry::add("SceneManagerScript.SelectedStoryName", &SceneManagerScript::SelectedStoryName);

    engine::StaticReset::add(&SceneManagerScript::resetStatics);
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerScreens), true);

}  // namespace screens
