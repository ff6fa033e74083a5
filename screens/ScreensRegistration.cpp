#include "screens/ScreensRegistration.h"

#include <functional>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ChristmasScript.h"
#include "screens/SceneManagerScript.h"

namespace screens {

void registerScreens() {
    using engine::ComponentRegistry;
    using engine::OperationRegistry;

    ComponentRegistry::add<SceneManagerScript>("SceneManagerScript")
        .field("panel", &SceneManagerScript::panel)
        .field("outOfCoinPopup", &SceneManagerScript::outOfCoinPopup)
        .field("coinsAwardedPopup", &SceneManagerScript::coinsAwardedPopup)
        .op("loadLevelSelection", &SceneManagerScript::loadLevelSelection)
        .op("loadStore", &SceneManagerScript::loadStore)
        .op("loadStoreFromPopup", &SceneManagerScript::loadStoreFromPopup)
        .op("watchAVideoCoins", &SceneManagerScript::watchAVideoCoins)
        .op("hideOutofCoinsPopup", &SceneManagerScript::hideOutofCoinsPopup)
        .op("hideCoinsAwardedPopup", &SceneManagerScript::hideCoinsAwardedPopup)
        .op("hideNoInternetPopup", &SceneManagerScript::hideNoInternetPopup)
        .op("showAchievements", &SceneManagerScript::showAchievements)
        .op("LoadStoryfromMovesPopup", &SceneManagerScript::LoadStoryfromMovesPopup)
        .op("startLandscape", &SceneManagerScript::startLandscape)
        .op("LoadStoryFromBundle", &SceneManagerScript::LoadStoryFromBundle)
        .op("addValues", &SceneManagerScript::addValues)
        .op("deductValues", &SceneManagerScript::deductValues);
    ComponentRegistry::add<ChristmasScript>("ChristmasScript")
        .field("Decorations", &ChristmasScript::Decorations)
        .field("chapterImages", &ChristmasScript::chapterImages)
        .field("BG", &ChristmasScript::BG)
        .field("decorationBG", &ChristmasScript::decorationBG);

    OperationRegistry::add("SceneManagerScript.isAssetBundleNetConnected",
                           &SceneManagerScript::isAssetBundleNetConnected);
    OperationRegistry::add("SceneManagerScript.SelectedStoryName", &SceneManagerScript::SelectedStoryName);

    engine::StaticReset::add(&SceneManagerScript::resetStatics);
}

}  // namespace screens
