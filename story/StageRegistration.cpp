/*
 * Binds the names used in story data to the C++ members of the stage commands and components.
 * Commands that share a set of fields go through one helper template, so the shared names are
 * written once and a type lacking one of the members fails to compile. Helpers that return their
 * builder let registerStage() chain the fields particular to one command. Commands go to flow's
 * CommandRegistry, while SortingScript and StageFigure go to the engine's ComponentRegistry.
 */
#include "story/StageRegistration.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/Character.h"
#include "flow/CommandRegistry.h"
#include "story/BroadcastMessengerCommand.h"
#include "story/MoveCharacterCommand.h"
#include "story/MoveScaleCharacter.h"
#include "story/NewSortMultiLayerCommand.h"
#include "story/SayAnimation.h"
#include "story/SayAnimationNew.h"
#include "story/SayAnimationStatic.h"
#include "story/SayAnimationStatic_UP_DOWN.h"
#include "story/SetAnimationCommand.h"
#include "story/SetAnimationStaticCommand.h"
#include "story/SetAnimationStaticCommand_UP_DOWN.h"
#include "story/SetCustomAnimTrigger.h"
#include "story/SetCustomMultipleAnimTrigger.h"
#include "story/SetMultipleAnimTrigger.h"
#include "story/SortMultiLayerCommand.h"
#include "story/SortingCommandScript.h"
#include "story/SortingScript.h"
#include "story/StageFigure.h"

namespace story {
namespace {

using flow::CommandRegistry;

// Common registration of the speaking commands. Only the fields for animation and placement are
// listed here; the command is then tied to "Say" by name.
template <class T>
void say(const std::string& name) {
    CommandRegistry::add<T>(name)
        .field("primaryAnimation", &T::primaryAnimation)
        .field("secondaryAnimation", &T::secondaryAnimation)
        .field("isFlipped", &T::isFlipped)
        .field("totalCharactersInScene", &T::totalCharactersInScene)
        .field("characterPositionInScene", &T::characterPositionInScene);
    CommandRegistry::inherit(name, "Say");
}

// The three set-animation commands have identical fields, so nothing is returned for chaining. A
// field that only one of them has would need the builder handed back, as trigger() does.
template <class T>
void setAnimation(const std::string& name) {
    CommandRegistry::add<T>(name)
        .field("character", &T::character)
        .field("useMultipleAnimation", &T::useMultipleAnimation)
        .field("primaryAnimation", &T::primaryAnimation)
        .field("secondaryAnimation", &T::secondaryAnimation)
        .field("isFlipped", &T::isFlipped)
        .field("_duration", &T::_duration);
}

template <class T>
CommandRegistry::Builder<T> trigger(const std::string& name) {
    auto b = CommandRegistry::add<T>(name);
    // The data names "animator" and "parameterName" are bound to the members ending in OLD,
    // separate from "_animator" and the underscored parameter names that the callers add.
    b.field("_animator", &T::_animator)
        .field("animator", &T::animatorOLD)
        .field("parameterName", &T::parameterNameOLD);
    return b;
}

// Registers one data field for each element of the command's characters array, whose length must
// be at least T::kSlots.
template <class T>
void slots(const std::string& name) {
    auto b = CommandRegistry::add<T>(name);
    for (int i = 0; i < T::kSlots; ++i) {
        // The first slot has no number and the second is 2: index 0 is "character", index 1
        // "character2", index 5 "character6".
        std::string field = i == 0 ? "character" : "character" + std::to_string(i + 1);
        // The index is captured by value because the loop variable changes and ends with the loop;
        // each reader thus fills its own element. A failed read is passed back through the return
        // value and error.
        b.custom(field, [i](T* c, const nlohmann::json& j, flow::LoadContext& ctx, std::string& error) {
            return flow::readFlowField(j, c->characters[static_cast<size_t>(i)], ctx, error);
        });
    }
}

// Fields shared by the tweening commands. StageTweenCommand::describe() lists the same seven
// names, so a change to one of them concerns both places.
template <class T>
CommandRegistry::Builder<T> tweenCommand(const std::string& name) {
    auto b = CommandRegistry::add<T>(name);
    b.field("_targetObject", &T::_targetObject)
        .field("_tweenName", &T::_tweenName)
        .field("_duration", &T::_duration)
        .field("easeType", &T::easeType)
        .field("loopType", &T::loopType)
        .field("stopPreviousTweens", &T::stopPreviousTweens)
        .field("waitUntilFinished", &T::waitUntilFinished);
    return b;
}

// Builds on tweenCommand() and adds the destination and the figure's place in the scene.
// "toTransform" and "toPosition" fill the members ending in OLD, not the underscored members of
// similar name.
template <class T>
CommandRegistry::Builder<T> move(const std::string& name) {
    auto b = tweenCommand<T>(name);
    b.field("character", &T::character)
        .field("_toTransform", &T::_toTransform)
        .field("_toPosition", &T::_toPosition)
        .field("isLocal", &T::isLocal)
        .field("totalCharactersInScene", &T::totalCharactersInScene)
        .field("characterPositionInScene", &T::characterPositionInScene)
        .field("toTransform", &T::toTransformOLD)
        .field("toPosition", &T::toPositionOLD);
    return b;
}

}  // namespace

// The string is the name the registry knows the type by, and the compiler does not check it
// against the template argument, so the two must be kept matched by hand.
void registerStage() {
    say<SayAnimation>("SayAnimation");
    say<SayAnimationNew>("SayAnimationNew");
    say<SayAnimationStatic>("SayAnimationStatic");
    say<SayAnimationStatic_UP_DOWN>("SayAnimationStatic_UP_DOWN");

    setAnimation<SetAnimationCommand>("SetAnimationCommand");
    setAnimation<SetAnimationStaticCommand>("SetAnimationStaticCommand");
    setAnimation<SetAnimationStaticCommand_UP_DOWN>("SetAnimationStaticCommand_UP_DOWN");

    // Two parameter names are added here to the fields from trigger().
    trigger<SetMultipleAnimTrigger>("SetMultipleAnimTrigger")
        .field("_parameterNamePrimary", &SetMultipleAnimTrigger::_parameterNamePrimary)
        .field("_parameterNameSecondary", &SetMultipleAnimTrigger::_parameterNameSecondary);
    trigger<SetCustomMultipleAnimTrigger>("SetCustomMultipleAnimTrigger")
        .field("_parameterNamePrimary", &SetCustomMultipleAnimTrigger::_parameterNamePrimary)
        .field("_parameterNameSecondary", &SetCustomMultipleAnimTrigger::_parameterNameSecondary)
        .field("animType", &SetCustomMultipleAnimTrigger::animType)
        .field("animType2", &SetCustomMultipleAnimTrigger::animType2);
    // This command takes a single parameter name, with one animType and a duration, where the two
    // before it take a primary and a secondary one.
    trigger<SetCustomAnimTrigger>("SetCustomAnimTrigger")
        .field("_parameterName", &SetCustomAnimTrigger::_parameterName)
        .field("animType", &SetCustomAnimTrigger::animType)
        .field("_duration", &SetCustomAnimTrigger::_duration);

    // The number of character fields comes from each type's own kSlots, so the two calls may
    // register different counts.
    slots<SortMultiLayerCommand>("SortMultiLayerCommand");
    slots<NewSortMultiLayerCommand>("NewSortMultiLayerCommand");
    CommandRegistry::add<SortingCommandScript>("SortingCommandScript")
        .field("itemObject", &SortingCommandScript::itemObject)
        .field("layername", &SortingCommandScript::layername);
    // The operation is called "sortObjects" in the data but runs sortObjectsAt(), so a search for
    // the data name does not lead to the method.
    engine::ComponentRegistry::add<SortingScript>("SortingScript")
        .op("sortObjects", &SortingScript::sortObjectsAt);

    // StageFigure::describe() names the same four members; renaming one of them touches both
    // lists.
    engine::ComponentRegistry::add<StageFigure>("StageFigure")
        .field("face", &StageFigure::face)
        .field("mouth", &StageFigure::mouth)
        .field("faceLayer", &StageFigure::faceLayer)
        .field("mouthLayer", &StageFigure::mouthLayer);

    move<MoveCharacterCommand>("MoveCharacterCommand");
    // Has every field of move() and the target scale besides.
    move<MoveScaleCharacter>("MoveScaleCharacter").field("_toScale", &MoveScaleCharacter::_toScale);
    CommandRegistry::add<BroadcastMessengerCommand>("BroadcastMessengerCommand")
        .field("listenerName", &BroadcastMessengerCommand::listenerName)
        .field("msgName", &BroadcastMessengerCommand::msgName);
}

}  // namespace story
