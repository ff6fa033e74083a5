#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace avatar {

// The heroine's look of stories 12 to 14: the look keys of the persistent store and the swatch tables.
// Every key starts with the story number ("12SkinColorChange"); the accessors without a story number use
// the current story, and a story number of 0 also means the current story.
class AvatarCustomizationConstants {
  public:
    // The stored look as "AvatarCustomizationConstants.name" properties, and defaultDress.
    static void describe(engine::TypeBuilder<AvatarCustomizationConstants>& t);
    static constexpr int swatchCount = 6;
    static constexpr int hairStyleCount = 4;
    static constexpr int dressCount = 3;
    static constexpr int girlCount = 3;
    // The hair style number of a hair style button with an unknown name.
    static constexpr int unknownHairStyle = 100;

    static inline const std::string defaultSkinColor = "#F8F8F8FF";
    static inline const std::string defaultEyeColor = "#ECDBDCFF";
    static inline const std::string defaultHairColor = "#F9B05AFF";
    static inline const std::string defaultLipColor = "#FFB787FF";
    // Hair style shown in story scenes while none was chosen (the analytics report 0 instead).
    static constexpr int defaultHairStyle = 1;

    // The colour columns of the swatch table.
    enum class Palette { Skin, Eyes, Hair, Lips };

    // ---- swatch tables ----
    // The colour code of swatch `number` (1..6) of a palette; "" for any other number.
    static std::string swatchColor(Palette palette, int number);
    // The swatch number of a button name "Color1".."Color6"; 0 for any other name.
    static int swatchNumber(const std::string& buttonName);
    // The hair style number of a button name: "Hair1".."Hair4" give 0..3, any other name 100.
    static int hairStyleForButton(const std::string& buttonName);
    // The dress code of a button name in story n: "Dress1".."Dress3" give "S" + n + "_You" + k +
    // "Dress_Default" for stories 12 to 14; "" for any other name and for every other story.
    static std::string dressForButton(const std::string& buttonName, int story);
    // "S" + n + "_You1Dress_Default", the first dress of story n.
    static std::string defaultDress(int story = 0);
    // The girl (1..girlCount) shown as the heroine of stories 1 to 11: the stored SelectedCharacter of
    // story n, or girl 1 while none was chosen (0, as in a story without a naming step) or the stored
    // number is out of range.
    static int heroineGirl(int story = 0);
    // "S" + n + "_You" + heroineGirl(n) + "Dress_Default", the heroine's own dress in stories 1 to 11.
    static std::string heroineGirlDress(int story = 0);

    // ---- colour codes ----
    // Parses "#RRGGBBAA" (or "#RRGGBB") into a colour; false for anything else.
    static bool parseColorCode(const std::string& code, engine::Color& out);

    // ---- look keys (0 = the current story) ----
    static std::string skinColorKey(int story = 0);
    static std::string eyeColorKey(int story = 0);
    static std::string hairColorKey(int story = 0);
    static std::string lipColorKey(int story = 0);
    static std::string hairStyleKey(int story = 0);
    static std::string dressSelectedKey(int story = 0);
    static std::string skinColorSelectedKey(int story = 0);
    static std::string eyesColorNumberKey(int story = 0);
    static std::string hairColorNumberKey(int story = 0);
    static std::string lipsColorNumberKey(int story = 0);

    // ---- stored look of the current story ----
    static std::string skinColor();
    static void setSkinColor(const std::string& code);
    static std::string eyeColor();
    static void setEyeColor(const std::string& code);
    static std::string hairColor();
    static void setHairColor(const std::string& code);
    static std::string lipColor();
    static void setLipColor(const std::string& code);
    // The stored hair style, or defaultHairStyle when none was chosen.
    static int hairStyle();
    static void setHairStyle(int style);
    // The hair style as the look analytics report it: the stored 1 to 4, otherwise 0.
    static int hairStyleForAnalytics();

    static int skinColorSelected();
    static void setSkinColorSelected(int value);
    static std::string dressSelected();
    static void setDressSelected(const std::string& value);
    static int hairColorSelectedNumber();
    static void setHairColorSelectedNumber(int value);
    static int EyesColorSelectedNumber();
    static void setEyesColorSelectedNumber(int value);
    static int LipsColorSelectedNumber();
    static void setLipsColorSelectedNumber(int value);

    // The look keys of the stored colour code and number of a palette.
    static std::string colorKey(Palette palette, int story = 0);
    static std::string numberKey(Palette palette, int story = 0);
    static std::string defaultColor(Palette palette);
    // The broadcast event of a palette: "SkinColorChange", "EyeColorChange", "HairColorChange" or
    // "LipsColorChange".
    static std::string changeEvent(Palette palette);
    static const char* paletteName(Palette palette);

    static inline const std::string HAIR_STYLE_CHANGE = "HairStyleChange";
    static inline const std::string WEAR_DRESS = "WearDress";

  private:
    static std::string prefix(int story);
};

}  // namespace avatar
