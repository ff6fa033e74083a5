#include "screens/LevelSelectionRegistration.h"

#include "avatar/CharacterSelectionScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/ui/Slider.h"
#include "screens/LevelSelectionScript.h"

namespace screens {

void registerLevelSelection() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<LevelSelectionScript>("LevelSelectionScript")
        .field("levelObjectPanel", &LevelSelectionScript::levelObjectPanel)
        .field("startReqPanel", &LevelSelectionScript::startReqPanel)
        .field("startChapPanel", &LevelSelectionScript::startChapPanel)
        .field("loadingObjectPanel", &LevelSelectionScript::loadingObjectPanel)
        .field("progressSlider", &LevelSelectionScript::progressSlider)
        .field("characterSelectionPanel", &LevelSelectionScript::characterSelectionPanel)
        .field("avatarCustomizationPanel", &LevelSelectionScript::avatarCustomizationPanel)
        .field("characterNamePanel", &LevelSelectionScript::characterNamePanel)
        .field("outofMovesPopup", &LevelSelectionScript::outofMovesPopup)
        .field("rewardPopup", &LevelSelectionScript::rewardPopup)
        .field("offlinePopup", &LevelSelectionScript::offlinePopup)
        .field("panel", &LevelSelectionScript::panel)
        .field("characterSelection", &LevelSelectionScript::characterSelection)
        .op("checkLevelStatus", &LevelSelectionScript::checkLevelStatus)
        .op("loadNextLevel", &LevelSelectionScript::loadNextLevel)
        .op("showCharacterNamePanel", &LevelSelectionScript::showCharacterNamePanel)
        .op("loadRequiredLevel", &LevelSelectionScript::loadRequiredLevel)
        .op("loadRequiredHiddenObjectLevel", &LevelSelectionScript::loadRequiredHiddenObjectLevel)
        .op("loadStore", &LevelSelectionScript::loadStore)
        .op("closeOutOfMoves", &LevelSelectionScript::closeOutOfMoves)
        .op("watchAVideoOutOfMoves", &LevelSelectionScript::watchAVideoOutOfMoves)
        .op("backButtonHandler", &LevelSelectionScript::backButtonHandler)
        .op("hidePanel", &LevelSelectionScript::hidePanel);
    engine::StaticReset::add(&LevelSelectionScript::resetStatics);
}

}  // namespace screens
