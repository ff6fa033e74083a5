#include "story/StoryRegistration.h"

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "flow/ContentValidator.h"
#include "flow/commands/Menu.h"
#include "localization/TextLocalize.h"
#include "state/DynamicConstants.h"
#include "story/AccessoryScript.h"
#include "story/InGameDressScript.h"
#include "story/InGameSpriteOnOffToggle.h"
#include "story/OrriSaveHelper.h"
#include "story/PauseFlags.h"
#include "story/SaveScript.h"
#include "story/ScarScript.h"
#include "story/StoryScript.h"
#include "story/StoryUIScript.h"
#include "story/necklaceGayabScript.h"

namespace story {
namespace {
void flag(const std::string& name, bool* value) {
    engine::OperationRegistry::add(name, std::function<bool()>([value] { return *value; }));
    engine::OperationRegistry::add(name + " =", std::function<void(bool)>([value](bool v) { *value = v; }));
}
}  // namespace

void registerStory() {
    using engine::ComponentRegistry;

    ComponentRegistry::add<StoryScript>("StoryScript")
        .field("pauseObject", &StoryScript::pauseObject)
        .op("showPause", static_cast<void (StoryScript::*)()>(&StoryScript::showPause))
        .op("resumeGame", &StoryScript::resumeGame)
        .op("soundStatus", &StoryScript::soundStatus)
        .op("checkIfAlreadyUnlocked", &StoryScript::checkIfAlreadyUnlocked)
        .op("assignVariables", &StoryScript::assignVariables)
        .op("loadCurrentChapter", &StoryScript::loadCurrentChapter);

    ComponentRegistry::add<StoryUIScript>("StoryUIScript")
        .field("outofCoinsPopup", &StoryUIScript::outofCoinsPopup)
        .field("rewardPopup", &StoryUIScript::rewardPopup)
        .field("noLanguagePopup", &StoryUIScript::noLanguagePopup)
        .field("adPopup", &StoryUIScript::adPopup)
        .op("useCoinsForDialogue", &StoryUIScript::useCoinsForDialogue)
        .op("showOutofCoinsPopup", &StoryUIScript::showOutofCoinsPopup)
        .op("closeCoinsPopup", &StoryUIScript::closeCoinsPopup)
        .op("watchAVideoCoinsPopup", &StoryUIScript::watchAVideoCoinsPopup)
        .op("selectedBranch", &StoryUIScript::selectedBranch)
        .op("checkWhichBranchToTake", &StoryUIScript::checkWhichBranchToTake)
        .op("selectedDressNum", &StoryUIScript::selectedDressNum)
        .op("checkDressNum", &StoryUIScript::checkDressNum)
        .op("useCoinsForAccessory", &StoryUIScript::useCoinsForAccessory)
        .op("checkIfAccessoryAlreadyUnlocked", &StoryUIScript::checkIfAccessoryAlreadyUnlocked)
        .op("useAccessoryOrNot", &StoryUIScript::useAccessoryOrNot)
        .op("useCoinsForDress", &StoryUIScript::useCoinsForDress)
        .op("checkIfDressAlreadyUnlocked", &StoryUIScript::checkIfDressAlreadyUnlocked)
        .op("wearDefaultDress", &StoryUIScript::wearDefaultDress)
        .op("checkInterstitialonSceneChange", &StoryUIScript::checkInterstitialonSceneChange)
        .op("ToggleStorySound", &StoryUIScript::ToggleStorySound)
        .op("continueExecutionBlock", &StoryUIScript::continueExecutionBlock)
        .op("SaveAndExitFunction", &StoryUIScript::SaveAndExitFunction);

    ComponentRegistry::add<InGameDressScript>("InGameDressScript")
        .field("dressCode", &InGameDressScript::dressCode)
        .field("dressPanel", &InGameDressScript::dressPanel)
        .field("characters", &InGameDressScript::characters)
        .field("leftCharacterObject", &InGameDressScript::leftCharacterObject)
        .field("rightCharacterObject", &InGameDressScript::rightCharacterObject)
        .field("leftPaidButton", &InGameDressScript::leftPaidButton)
        .field("rightPaidButton", &InGameDressScript::rightPaidButton)
        .field("leftWearButton", &InGameDressScript::leftWearButton)
        .field("rightWearButton", &InGameDressScript::rightWearButton)
        .field("leftPriceObject", &InGameDressScript::leftPriceObject)
        .field("rightPriceObject", &InGameDressScript::rightPriceObject)
        .field("leftPreviewButton", &InGameDressScript::leftPreviewButton)
        .field("leftHidePreviewButton", &InGameDressScript::leftHidePreviewButton)
        .field("rightPreviewButton", &InGameDressScript::rightPreviewButton)
        .field("rightHidePreviewButton", &InGameDressScript::rightHidePreviewButton)
        .field("leftDressText", &InGameDressScript::leftDressText)
        .field("rightDressText", &InGameDressScript::rightDressText)
        .field("outOfCoinPopup", &InGameDressScript::outOfCoinPopup)
        .field("storyCharactersObject", &InGameDressScript::storyCharactersObject)
        .field("leftMoveObject", &InGameDressScript::leftMoveObject)
        .field("rightMoveObject", &InGameDressScript::rightMoveObject)
        .op("callDressWindow", &InGameDressScript::callDressWindow)
        .op("purchaseDress", &InGameDressScript::purchaseDress)
        .op("WearDress", &InGameDressScript::WearDress)
        .op("closePopup", &InGameDressScript::closePopup)
        .op("TogglePreview", &InGameDressScript::TogglePreview)
        .op("animateArrow", &InGameDressScript::animateArrowAt)
        .op("ShowOutOfCoinsPopup", &InGameDressScript::ShowOutOfCoinsPopup)
        .op("LoadCharacters2", &InGameDressScript::LoadCharacters2);

    ComponentRegistry::add<AccessoryScript>("AccessoryScript")
        .field("isNeckLace", &AccessoryScript::isNeckLace)
        .field("necklace_s7", &AccessoryScript::necklace_s7)
        .field("isBruise", &AccessoryScript::isBruise);
    ComponentRegistry::add<InGameSpriteOnOffToggle>("InGameSpriteOnOffToggle")
        .field("isOn", &InGameSpriteOnOffToggle::isOn)
        .op("wearItem", &InGameSpriteOnOffToggle::wearItem);
    ComponentRegistry::add<necklaceGayabScript>("necklaceGayabScript");
    ComponentRegistry::add<ScarScript>("ScarScript");

    // Paid menu options show the game's prices; the content check knows which calls charge coins.
    flow::Menu::setPriceResolver(
        [](const std::string& key) { return state::DynamicConstants::valueForKey(key); });
    for (const char* op : {"StoryUIScript.useCoinsForDialogue", "StoryUIScript.useCoinsForAccessory",
                           "StoryUIScript.useCoinsForDress", "MiscEconomyScript.SpendCoinsFunction"})
        flow::ContentValidator::addSpendingOperation(op);

    ComponentRegistry::add<SaveScript>("SaveScript")
        .field("saveDataKey", &SaveScript::saveDataKey)
        .field("loadOnStart", &SaveScript::loadOnStart)
        .field("autoSave", &SaveScript::autoSave)
        .field("restartDeletesSave", &SaveScript::restartDeletesSave)
        .op("Save", &SaveScript::Save)
        .op("Load", &SaveScript::Load)
        .op("Rewind", &SaveScript::Rewind)
        .op("FastForward", &SaveScript::FastForward)
        .op("Restart", &SaveScript::Restart)
        .op("DeleteSaves", &SaveScript::DeleteSaves)
        .op("PlayClickSound", &SaveScript::PlayClickSound);

    ComponentRegistry::add<OrriSaveHelper>("OrriSaveHelper");

    flag("PauseFlags.isPauseOn", &PauseFlags::isPauseOn);
    flag("PauseFlags.isDressScreenOn", &PauseFlags::isDressScreenOn);

    engine::StaticReset::add(&StoryScript::resetStatics);
    engine::StaticReset::add(&StoryUIScript::resetStatics);
    engine::StaticReset::add(&SaveScript::resetStatics);
    engine::StaticReset::add(&PauseFlags::reset);
}

}  // namespace story
