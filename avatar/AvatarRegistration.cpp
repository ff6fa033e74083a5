/*
 * Registers by name the colour components of the avatar, the stored look values and a few static
 * functions. A namespace-scope constant at the end queues registerAvatar during static
 * initialisation, so the work is done when the TypeRegistry runs its queue. The templates hold
 * what is common to a family of components: one for pieces that change colour, one for panels with
 * an outline. CharacterSelectionScript and AvatarCustomizationScript are not added as components
 * here, because their own source files hold a TypeRegistrar for them.
 */
#include "avatar/AvatarRegistration.h"

#include <functional>
#include <string>

#include "avatar/AvatarCustomizationConstants.h"
#include "avatar/AvatarCustomizationScript.h"
#include "avatar/ChapterListLink.h"
#include "avatar/CharacterSelectionScript.h"
#include "avatar/DressCustomizationScript.h"
#include "avatar/EyeClosedScript.h"
#include "avatar/EyeColorCustomizationScript.h"
#include "avatar/EyeColorInGameScript.h"
#include "avatar/HairColorCustomizationScript.h"
#include "avatar/HairColorInGameScript.h"
#include "avatar/HairStyleCustomizationScript.h"
#include "avatar/HairStyleInGameScript.h"
#include "avatar/LipCustomizationScript.h"
#include "avatar/LipInGameScript.h"
#include "avatar/LoadCharacters.h"
#include "avatar/PlayerNameFormat.h"
#include "avatar/SkinCustomizationScript.h"
#include "avatar/SkinInGameScript.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace avatar {

namespace {
using engine::ComponentRegistry;
using engine::OperationRegistry;
using Constants = AvatarCustomizationConstants;

// Splits a value into two operations: "X" reads it and "X =" writes it, with one space before the
// equals sign. A caller has to use exactly that spelling.
template <class T>
void property(const std::string& name, T (*getter)(), void (*setter)(T)) {
    OperationRegistry::add(name, std::function<T()>(getter));
    OperationRegistry::add(name + " =", std::function<void(T)>(setter));
}
// Strings need their own version: the getter returns std::string but the setter takes a const
// reference, so property() could not deduce a single T from both. The lambda gives the write
// operation a by-value std::string parameter and passes it on to the setter.
void stringProperty(const std::string& name, std::string (*getter)(), void (*setter)(const std::string&)) {
    OperationRegistry::add(name, std::function<std::string()>(getter));
    OperationRegistry::add(name + " =",
                           std::function<void(std::string)>([setter](std::string v) { setter(v); }));
}

// Members of a base class, seen as members of the registered type T.
template <class T>
engine::Image* T::*outline() {
    // When outlineImage is declared in a base, the expression has the base's member pointer type.
    // The return converts it to a pointer to a member of T, which is the type the builder for T is
    // given.
    return &T::outlineImage;
}

// Both member pointers are typed as members of T, which converts inherited members and picks the
// changeColor overload that takes a string reference. With keepsColor false, defaultColor is left
// out of the registered fields, but T must still have such a member for the template to compile.
template <class T>
void colorPiece(const std::string& name, bool keepsColor = true) {
    std::string T::*color = &T::defaultColor;
    void (T::*change)(const std::string&) = &T::changeColor;
    auto builder = ComponentRegistry::add<T>(name).op("changeColor", change);
    if (keepsColor) builder.field("defaultColor", color);
}

template <class T>
void colorPanel(const std::string& name) {
    ComponentRegistry::add<T>(name).field("outlineImage", outline<T>());
}

void registerConstants() {
    const std::string c = "AvatarCustomizationConstants.";
    property(c + "skinColorSelected", &Constants::skinColorSelected, &Constants::setSkinColorSelected);
    stringProperty(c + "dressSelected", &Constants::dressSelected, &Constants::setDressSelected);
    property(c + "hairColorSelectedNumber", &Constants::hairColorSelectedNumber,
             &Constants::setHairColorSelectedNumber);
    property(c + "EyesColorSelectedNumber", &Constants::EyesColorSelectedNumber,
             &Constants::setEyesColorSelectedNumber);
    property(c + "LipsColorSelectedNumber", &Constants::LipsColorSelectedNumber,
             &Constants::setLipsColorSelectedNumber);
    stringProperty(c + "skinColor", &Constants::skinColor, &Constants::setSkinColor);
    stringProperty(c + "eyeColor", &Constants::eyeColor, &Constants::setEyeColor);
    stringProperty(c + "hairColor", &Constants::hairColor, &Constants::setHairColor);
    stringProperty(c + "lipColor", &Constants::lipColor, &Constants::setLipColor);
    property(c + "hairStyle", &Constants::hairStyle, &Constants::setHairStyle);
    OperationRegistry::add(c + "defaultDress", std::function<std::string(int)>(
                                                   [](int story) { return Constants::defaultDress(story); }));
    // Static functions are registered as they are, so they can be called by name without a live
    // component.
    OperationRegistry::add("CharacterSelectionScript.SendSelectYourAvatarEvent",
                           &CharacterSelectionScript::SendSelectYourAvatarEvent);
    OperationRegistry::add("CharacterSelectionScript.defaultName", &CharacterSelectionScript::defaultName);
    OperationRegistry::add("PlayerNameFormat.toTitleCase",
                           std::function<std::string(std::string)>(
                               [](std::string s) { return PlayerNameFormat::toTitleCase(s); }));
}
}  // namespace

void registerAvatar() {
    // Look in story scenes.
    colorPiece<SkinInGameScript>("SkinInGameScript");
    colorPiece<EyeColorInGameScript>("EyeColorInGameScript");
    colorPiece<HairColorInGameScript>("HairColorInGameScript");
    colorPiece<LipInGameScript>("LipInGameScript");
    colorPiece<EyeClosedScript>("EyeClosedScript", false);

    // Character records of story scenes.

    // Look customization.
    colorPanel<SkinCustomizationScript>("SkinCustomizationScript");
    colorPanel<EyeColorCustomizationScript>("EyeColorCustomizationScript");
    colorPanel<HairColorCustomizationScript>("HairColorCustomizationScript");
    colorPanel<LipCustomizationScript>("LipCustomizationScript");

    // Choice and naming.

    registerConstants();
    // levelselection is a raw pointer to a screen. Clearing it on a reset keeps a finished
    // session's screen from being called; CharacterSelectionScript tests it for null before each
    // use.
    engine::StaticReset::add([] { ChapterListLink::levelselection = nullptr; });
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerAvatar), true);

}  // namespace avatar
