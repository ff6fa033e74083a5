#include "flow/FlowRegistration.h"

#include "engine/ComponentRegistry.h"
#include "engine/StaticReset.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Character.h"
#include "flow/CommandRegistry.h"
#include "flow/CustomTag.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "flow/SaveManager.h"
#include "flow/SayDialog.h"
#include "flow/commands/Call.h"
#include "flow/commands/CallMethod.h"
#include "flow/commands/Else.h"
#include "flow/commands/ElseIf.h"
#include "flow/commands/End.h"
#include "flow/commands/If.h"
#include "flow/commands/LoadScene.h"
#include "flow/commands/Menu.h"
#include "flow/commands/SavePoint.h"
#include "flow/commands/Say.h"
#include "flow/commands/SetVariable.h"
#include "flow/commands/Wait.h"

namespace flow {
namespace {

void registerComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<Flowchart>("Flowchart")
        .field("file", &Flowchart::file)
        .op("executeBlock", &Flowchart::startBlock)
        .op("stopAllBlocks", &Flowchart::stopAllBlocks)
        .op("hasExecutingBlocks", &Flowchart::hasExecutingBlocks)
        .op("setIntegerVariable", &Flowchart::setIntegerVariable)
        .op("setFloatVariable", &Flowchart::setFloatVariable)
        .op("setStringVariable", &Flowchart::setStringVariable)
        .op("setBooleanVariable", &Flowchart::setBooleanVariable)
        .op("getIntegerVariable", &Flowchart::getIntegerVariable)
        .op("getFloatVariable", &Flowchart::getFloatVariable)
        .op("getStringVariable", &Flowchart::getStringVariable)
        .op("getBooleanVariable", &Flowchart::getBooleanVariable);
    ComponentRegistry::add<Character>("Character")
        .field("nameText", &Character::nameText)
        .field("nameColor", &Character::nameColor)
        .field("soundEffect", &Character::soundEffect)
        .field("portraits", &Character::portraits)
        .field("portraitsFace", &Character::portraitsFace)
        .field("setSayDialog", &Character::setSayDialog)
        .field("description", &Character::description)
        .field("characterPositionInScene", &Character::characterPositionInScene);
    ComponentRegistry::add<SayDialog>("SayDialog")
        .field("nameText", &SayDialog::nameText)
        .field("storyText", &SayDialog::storyText)
        .field("characterImage", &SayDialog::characterImage)
        .field("voiceOverSource", &SayDialog::voiceOverSource)
        .field("writingSpeed", &SayDialog::writingSpeed)
        .field("fadeDuration", &SayDialog::fadeDuration)
        .field("fitTextWithImage", &SayDialog::fitTextWithImage)
        .op("tap", &SayDialog::tap)
        .op("submit", &SayDialog::submit);
    ComponentRegistry::add<MenuDialog>("MenuDialog").field("buttons", &MenuDialog::buttons);
    ComponentRegistry::add<CustomTag>("CustomTag")
        .field("tagStartSymbol", &CustomTag::tagStartSymbol)
        .field("tagEndSymbol", &CustomTag::tagEndSymbol)
        .field("replaceTagStartWith", &CustomTag::replaceTagStartWith)
        .field("replaceTagEndWith", &CustomTag::replaceTagEndWith);
    ComponentRegistry::add<SaveManager>("SaveManager")
        .op("save", &SaveManager::save)
        .op("load", &SaveManager::load)
        .op("deleteSaveData", &SaveManager::deleteSaveData)
        .op("hasSaveData", &SaveManager::hasSaveData)
        .op("rewind", &SaveManager::rewind)
        .op("fastForward", &SaveManager::fastForward)
        .op("clearHistory", &SaveManager::clearHistory)
        .op("numSavePoints", &SaveManager::numSavePoints)
        .op("numRewoundSavePoints", &SaveManager::numRewoundSavePoints)
        .op("executeStartBlock", &SaveManager::executeStartBlock);
}

void registerCommands() {
    CommandRegistry::add<Say>("Say")
        .field("storyText", &Say::storyText)
        .field("description", &Say::description)
        .field("character", &Say::character)
        .field("portrait", &Say::portrait)
        .field("voiceOverClip", &Say::voiceOverClip)
        .field("showAlways", &Say::showAlways)
        .field("showCount", &Say::showCount)
        .field("extendPrevious", &Say::extendPrevious)
        .field("fadeWhenDone", &Say::fadeWhenDone)
        .field("waitForClick", &Say::waitForClick)
        .field("stopVoiceover", &Say::stopVoiceover)
        .field("waitForVO", &Say::waitForVO)
        .field("setSayDialog", &Say::setSayDialog);
    CommandRegistry::add<Menu>("Menu")
        .field("text", &Menu::text)
        .field("description", &Menu::description)
        .field("targetBlock", &Menu::targetBlock)
        .field("setMenuDialog", &Menu::setMenuDialog);
    CommandRegistry::add<If>("If")
        .field("variable", &If::variable)
        .field("compareOperator", &If::compareOperator)
        .field("value", &If::value);
    CommandRegistry::add<ElseIf>("ElseIf")
        .field("variable", &ElseIf::variable)
        .field("compareOperator", &ElseIf::compareOperator)
        .field("value", &ElseIf::value);
    CommandRegistry::add<Else>("Else");
    CommandRegistry::add<End>("End");
    CommandRegistry::add<SetVariable>("SetVariable")
        .field("variable", &SetVariable::variable)
        .field("setOperator", &SetVariable::setOperator)
        .field("value", &SetVariable::value);
    CommandRegistry::add<Call>("Call")
        .custom("targetFlowchart",
                [](Call* c, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
                    c->targetFlowchartPath = j.is_string() ? j.get<std::string>() : "";
                    return readFlowField(j, c->targetFlowchart, ctx, error);
                })
        .field("targetBlock", &Call::targetBlock)
        .field("startIndex", &Call::startIndex)
        .field("callMode", &Call::callMode);
    CommandRegistry::add<CallMethod>("CallMethod")
        .field("operation", &CallMethod::operation)
        .custom("target",
                [](CallMethod* c, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
                    c->targetPath = j.is_string() ? j.get<std::string>() : "";
                    return readFlowField(j, c->target, ctx, error);
                })
        .field("argument", &CallMethod::argument);
    CommandRegistry::add<Wait>("Wait").field("duration", &Wait::duration);
    CommandRegistry::add<LoadScene>("LoadScene").field("sceneName", &LoadScene::sceneName);
    CommandRegistry::add<SavePoint>("SavePoint")
        .field("savePointKey", &SavePoint::savePointKey)
        .field("description", &SavePoint::description)
        .field("isStartPoint", &SavePoint::isStartPoint);
}

}  // namespace

void registerFlow() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponents();
    registerCommands();
    engine::StaticReset::add([] {
        Character::clearActiveCharacters();
        CustomTag::clearActiveTags();
        SayDialog::setActiveSayDialog(nullptr);
        MenuDialog::setActiveMenuDialog(nullptr);
        SaveManager::resetStatics();
        Flowchart::clearFileSources();
    });
}

}  // namespace flow
