/*
 * Turns the names of swatch, hair and dress buttons into numbers, colour codes and dress codes,
 * and keeps the chosen look in Prefs under keys that start with a story number. Key methods go
 * through prefix(), which resolves story 0 to the current story, so the accessors without a story
 * argument switch to another set of stored values as soon as the current story changes. The
 * Palette methods pick among the same keys and defaults, letting a caller handle skin, eyes, hair
 * and lips with one piece of code. describe() publishes the accessors by name as properties, and
 * the registrar at the end ties the class to the engine's type registry.
 */
#include "avatar/AvatarCustomizationConstants.h"

#include "engine/TypeRegistry.h"

#include <array>

#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace avatar {

using state::Prefs;

namespace {
// Rows: swatch 1 to 6; columns: skin, eyes, hair colour, lips.
constexpr std::array<std::array<const char*, 4>, 6> kSwatches = {{
    {"#F8F8F8FF", "#ECDBDCFF", "#F9B05AFF", "#FFB787FF"},
    {"#EAD9DBFF", "#8D5858FF", "#FF8D47FF", "#F89393FF"},
    {"#F6D2AFFF", "#679AFFFF", "#D05C2FFF", "#FF70D9FF"},
    {"#C1977EFF", "#327030FF", "#B81A1CFF", "#F95C5CFF"},
    {"#845D4EFF", "#0C6CF0FF", "#471F41FF", "#C02F52FF"},
    {"#694249FF", "#2E1F47FF", "#31181CFF", "#650227FF"},
}};

// The number after a fixed prefix ("Color3" -> 3), within 1..max; 0 otherwise.
int suffixNumber(const std::string& name, const std::string& prefix, int max) {
    // Exactly one character may follow the prefix, so "Color" and "Color12" both give 0. The
    // length test also makes back() below the character right after the prefix.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char digit = name.back();
    // The upper bound is computed as a character, which works only while max is at most 9. With
    // max 4 the bound is '4', so "Hair5" gives 0.
    if (digit < '1' || digit > '0' + max) return 0;
    return digit - '0';
}
}  // namespace

std::string AvatarCustomizationConstants::swatchColor(Palette palette, int number) {
    // swatchNumber() returns 0 for an unknown button, and this check turns that into an empty code
    // instead of an index of -1.
    if (number < 1 || number > swatchCount) return "";
    // The enum value is the column index, so the order of Palette must match the columns of
    // kSwatches. Eyes with number 3 reads row 2, column 1: "#679AFFFF".
    return kSwatches[static_cast<size_t>(number - 1)][static_cast<size_t>(palette)];
}

int AvatarCustomizationConstants::swatchNumber(const std::string& buttonName) {
    return suffixNumber(buttonName, "Color", swatchCount);
}

int AvatarCustomizationConstants::hairStyleForButton(const std::string& buttonName) {
    const int k = suffixNumber(buttonName, "Hair", hairStyleCount);
    // Styles count from 0 here, so "Hair3" gives 2. Since 0 is a real result ("Hair1"), a failed
    // match needs its own value, unknownHairStyle.
    return k == 0 ? unknownHairStyle : k - 1;
}

std::string AvatarCustomizationConstants::dressForButton(const std::string& buttonName, int story) {
    // Story 0 is resolved before the range test, so the test and the code built below see the real
    // story number. In story 13, "Dress2" gives "S13_You2Dress_Default".
    const int n = story == 0 ? state::GameConstants::currentStoryNumber() : story;
    if (n < 12 || n > 14) return "";
    const int k = suffixNumber(buttonName, "Dress", dressCount);
    if (k == 0) return "";
    return "S" + std::to_string(n) + "_You" + std::to_string(k) + "Dress_Default";
}

// Unlike dressForButton(), this has no story range check: story 5 gives "S5_You1Dress_Default".
std::string AvatarCustomizationConstants::defaultDress(int story) {
    const int n = story == 0 ? state::GameConstants::currentStoryNumber() : story;
    return "S" + std::to_string(n) + "_You1Dress_Default";
}

int AvatarCustomizationConstants::heroineGirl(int story) {
    const int k = state::GameConstants::SelectedCharacter(story);
    // A stored 0 or 4 falls back to girl 1, so the result can go straight into a dress code.
    return k >= 1 && k <= girlCount ? k : 1;
}

std::string AvatarCustomizationConstants::heroineGirlDress(int story) {
    // Resolved once, so the story in the code and the story whose girl is looked up are the same.
    // Story 7 with girl 2 gives "S7_You2Dress_Default".
    const int n = story == 0 ? state::GameConstants::currentStoryNumber() : story;
    return "S" + std::to_string(n) + "_You" + std::to_string(heroineGirl(n)) + "Dress_Default";
}

bool AvatarCustomizationConstants::parseColorCode(const std::string& code, engine::Color& out) {
    // Without a leading '#' the code is refused before the engine parser runs, and out keeps its
    // old value.
    if (code.empty() || code[0] != '#') return false;
    return engine::parseHtmlColor(code, out);
}

std::string AvatarCustomizationConstants::prefix(int story) {
    // No separator follows the number, so story 12 and "HairStyle" make "12HairStyle".
    return std::to_string(story == 0 ? state::GameConstants::currentStoryNumber() : story);
}

std::string AvatarCustomizationConstants::skinColorKey(int story) {
    return prefix(story) + "SkinColorChange";
}
std::string AvatarCustomizationConstants::eyeColorKey(int story) { return prefix(story) + "EyeColorChange"; }
std::string AvatarCustomizationConstants::hairColorKey(int story) {
    return prefix(story) + "HairColorChange";
}
std::string AvatarCustomizationConstants::lipColorKey(int story) { return prefix(story) + "LipColorChange"; }
std::string AvatarCustomizationConstants::hairStyleKey(int story) { return prefix(story) + "HairStyle"; }
std::string AvatarCustomizationConstants::dressSelectedKey(int story) {
    return prefix(story) + "AvatardressSelected";
}
// The suffixes of the key methods are spelled unevenly (lower-case "skin", "Lip" beside "Lips").
// They name stored values, so a respelled suffix would no longer find what was saved under the old
// one.
std::string AvatarCustomizationConstants::skinColorSelectedKey(int story) {
    return prefix(story) + "skinColorSelected";
}
std::string AvatarCustomizationConstants::eyesColorNumberKey(int story) {
    return prefix(story) + "EyesColorChangeNumber";
}
std::string AvatarCustomizationConstants::hairColorNumberKey(int story) {
    return prefix(story) + "HairColorChangeNumber";
}
std::string AvatarCustomizationConstants::lipsColorNumberKey(int story) {
    return prefix(story) + "LipsColorChangeNumber";
}

std::string AvatarCustomizationConstants::skinColor() {
    return Prefs::getString(skinColorKey(), defaultSkinColor);
}
// Stores the code only. The swatch number has its own key, so a caller that changes the swatch
// must set both to keep them in step.
void AvatarCustomizationConstants::setSkinColor(const std::string& code) {
    Prefs::setString(skinColorKey(), code);
}
std::string AvatarCustomizationConstants::eyeColor() {
    return Prefs::getString(eyeColorKey(), defaultEyeColor);
}
void AvatarCustomizationConstants::setEyeColor(const std::string& code) {
    Prefs::setString(eyeColorKey(), code);
}
std::string AvatarCustomizationConstants::hairColor() {
    return Prefs::getString(hairColorKey(), defaultHairColor);
}
void AvatarCustomizationConstants::setHairColor(const std::string& code) {
    Prefs::setString(hairColorKey(), code);
}
std::string AvatarCustomizationConstants::lipColor() {
    return Prefs::getString(lipColorKey(), defaultLipColor);
}
void AvatarCustomizationConstants::setLipColor(const std::string& code) {
    Prefs::setString(lipColorKey(), code);
}

int AvatarCustomizationConstants::hairStyle() { return Prefs::getInt(hairStyleKey(), defaultHairStyle); }
void AvatarCustomizationConstants::setHairStyle(int style) { Prefs::setInt(hairStyleKey(), style); }
int AvatarCustomizationConstants::hairStyleForAnalytics() {
    // Reads with 0 instead of defaultHairStyle, so a look without a chosen style is not reported
    // as style 1.
    const int style = Prefs::getInt(hairStyleKey(), 0);
    // Out-of-range values, unknownHairStyle (100) among them, are reported as 0 too.
    return style >= 1 && style <= 4 ? style : 0;
}

// The default number 1 belongs with defaultSkinColor, which is the skin code in the first row of
// kSwatches. The eye, hair and lip pairs follow the same rule, so change a default colour and its
// number together.
int AvatarCustomizationConstants::skinColorSelected() { return Prefs::getInt(skinColorSelectedKey(), 1); }
void AvatarCustomizationConstants::setSkinColorSelected(int value) {
    Prefs::setInt(skinColorSelectedKey(), value);
}
std::string AvatarCustomizationConstants::dressSelected() {
    // The fallback is built for the current story on each call, so in story 12 it is
    // "S12_You1Dress_Default".
    return Prefs::getString(dressSelectedKey(), defaultDress());
}
void AvatarCustomizationConstants::setDressSelected(const std::string& value) {
    Prefs::setString(dressSelectedKey(), value);
}
int AvatarCustomizationConstants::hairColorSelectedNumber() { return Prefs::getInt(hairColorNumberKey(), 1); }
void AvatarCustomizationConstants::setHairColorSelectedNumber(int value) {
    Prefs::setInt(hairColorNumberKey(), value);
}
int AvatarCustomizationConstants::EyesColorSelectedNumber() { return Prefs::getInt(eyesColorNumberKey(), 1); }
void AvatarCustomizationConstants::setEyesColorSelectedNumber(int value) {
    Prefs::setInt(eyesColorNumberKey(), value);
}
int AvatarCustomizationConstants::LipsColorSelectedNumber() { return Prefs::getInt(lipsColorNumberKey(), 1); }
void AvatarCustomizationConstants::setLipsColorSelectedNumber(int value) {
    Prefs::setInt(lipsColorNumberKey(), value);
}

// There is no default label, so compilers that check enum switches can point out a Palette value
// without a case. The return after the switch covers values outside the enum.
std::string AvatarCustomizationConstants::colorKey(Palette palette, int story) {
    switch (palette) {
        case Palette::Skin:
            return skinColorKey(story);
        case Palette::Eyes:
            return eyeColorKey(story);
        case Palette::Hair:
            return hairColorKey(story);
        case Palette::Lips:
            return lipColorKey(story);
    }
    return "";
}

std::string AvatarCustomizationConstants::numberKey(Palette palette, int story) {
    switch (palette) {
        case Palette::Skin:
            return skinColorSelectedKey(story);
        case Palette::Eyes:
            return eyesColorNumberKey(story);
        case Palette::Hair:
            return hairColorNumberKey(story);
        case Palette::Lips:
            return lipsColorNumberKey(story);
    }
    return "";
}

// Each result equals swatchColor(palette, 1), and is the same constant that the matching colour
// getter falls back to.
std::string AvatarCustomizationConstants::defaultColor(Palette palette) {
    switch (palette) {
        case Palette::Skin:
            return defaultSkinColor;
        case Palette::Eyes:
            return defaultEyeColor;
        case Palette::Hair:
            return defaultHairColor;
        case Palette::Lips:
            return defaultLipColor;
    }
    return "";
}

std::string AvatarCustomizationConstants::changeEvent(Palette palette) {
    switch (palette) {
        case Palette::Skin:
            return "SkinColorChange";
        case Palette::Eyes:
            return "EyeColorChange";
        case Palette::Hair:
            return "HairColorChange";
        case Palette::Lips:
            // The event says "Lips" while the stored key ends in "LipColorChange", so an event
            // name cannot be made by cutting the story number off colorKey().
            return "LipsColorChange";
    }
    return "";
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
const char* AvatarCustomizationConstants::paletteName(Palette palette) {
    switch (palette) {
        case Palette::Skin:
            return "skin";
        case Palette::Eyes:
            return "eyes";
        case Palette::Hair:
            return "hair";
        case Palette::Lips:
            return "lips";
    }
    return "";
}

void AvatarCustomizationConstants::describe(engine::TypeBuilder<AvatarCustomizationConstants>& t) {
    using C = AvatarCustomizationConstants;
    // The properties carry no story number and so act on the current story. defaultDress is
    // wrapped in a lambda that takes the story explicitly, because a function pointer does not
    // carry the default argument; passing 0 still means the current story.
    t.name("AvatarCustomizationConstants")
        .property("skinColorSelected", &C::skinColorSelected, &C::setSkinColorSelected)
        .property("dressSelected", &C::dressSelected, &C::setDressSelected)
        .property("hairColorSelectedNumber", &C::hairColorSelectedNumber, &C::setHairColorSelectedNumber)
        .property("EyesColorSelectedNumber", &C::EyesColorSelectedNumber, &C::setEyesColorSelectedNumber)
        .property("LipsColorSelectedNumber", &C::LipsColorSelectedNumber, &C::setLipsColorSelectedNumber)
        .property("skinColor", &C::skinColor, &C::setSkinColor)
        .property("eyeColor", &C::eyeColor, &C::setEyeColor)
        .property("hairColor", &C::hairColor, &C::setHairColor)
        .property("lipColor", &C::lipColor, &C::setLipColor)
        .property("hairStyle", &C::hairStyle, &C::setHairStyle)
        .op("defaultDress", [](int story) { return C::defaultDress(story); });
}

// Constructed during static initialisation, without a call from elsewhere. Being static, the name
// stays local to this source file.
static const engine::TypeRegistrar<AvatarCustomizationConstants> registrar;

}  // namespace avatar
