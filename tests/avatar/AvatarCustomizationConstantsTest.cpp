/*
 * Pins how a story's avatar look is defaulted, stored and decoded. The look getters and setters
 * take no story argument but follow GameConstants::currentStoryNumber, so the tests that read or
 * write a look set that number first. Some values are then read back through Prefs under literal
 * keys, which fixes the stored format as well as the round trip. The helpers for button names,
 * swatches and colour codes are checked with plain arguments, including the value they give back
 * when nothing matches.
 */
#include "avatar/AvatarCustomizationConstants.h"

#include <gtest/gtest.h>

#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/support/TestEngine.h"

namespace {
using avatar::AvatarCustomizationConstants;
using Palette = AvatarCustomizationConstants::Palette;
using state::GameConstants;
using state::Prefs;

TEST(AvatarCustomizationConstants, ANewInstallReadsTheDefaultLookOfEveryStory) {
    testing_support::TestEngine t;
    for (int story : {12, 13, 14}) {
        SCOPED_TRACE(story);
        GameConstants::currentStoryNumber.set(story);
        // Nothing is stored before these reads, so the expected values are the fallbacks; a look
        // left over from another test would break them.
        EXPECT_EQ(AvatarCustomizationConstants::skinColor(), "#F8F8F8FF");
        EXPECT_EQ(AvatarCustomizationConstants::eyeColor(), "#ECDBDCFF");
        EXPECT_EQ(AvatarCustomizationConstants::hairColor(), "#F9B05AFF");
        EXPECT_EQ(AvatarCustomizationConstants::lipColor(), "#FFB787FF");
        // Of the fallbacks checked here only the dress depends on the story: story 12 gives
        // "S12_You1Dress_Default".
        EXPECT_EQ(AvatarCustomizationConstants::dressSelected(),
                  "S" + std::to_string(story) + "_You1Dress_Default");
        EXPECT_EQ(AvatarCustomizationConstants::skinColorSelected(), 1);
        EXPECT_EQ(AvatarCustomizationConstants::EyesColorSelectedNumber(), 1);
        EXPECT_EQ(AvatarCustomizationConstants::hairColorSelectedNumber(), 1);
        EXPECT_EQ(AvatarCustomizationConstants::LipsColorSelectedNumber(), 1);
        EXPECT_EQ(AvatarCustomizationConstants::hairStyle(), 1)
            << "story scenes show style 1 until one is chosen";
        EXPECT_EQ(AvatarCustomizationConstants::hairStyleForAnalytics(), 0) << "the analytics report 0";
    }
}

TEST(AvatarCustomizationConstants, TheLookIsStoredPerStoryUnderKeysThatStartWithTheStoryNumber) {
    testing_support::TestEngine t;
    GameConstants::currentStoryNumber.set(13);
    AvatarCustomizationConstants::setSkinColor("#845D4EFF");
    AvatarCustomizationConstants::setLipColor("#FF70D9FF");
    AvatarCustomizationConstants::setHairStyle(3);
    AvatarCustomizationConstants::setDressSelected("S13_You2Dress_Default");
    AvatarCustomizationConstants::setSkinColorSelected(5);
    AvatarCustomizationConstants::setEyesColorSelectedNumber(4);
    AvatarCustomizationConstants::setHairColorSelectedNumber(6);
    AvatarCustomizationConstants::setLipsColorSelectedNumber(3);

    // Literal keys are used instead of the getters because a renamed key would still pass a
    // set-then-get check, yet lose looks that players have saved. The story number comes straight
    // before the name with no separator, and the spelling and case of each key matter.
    EXPECT_EQ(Prefs::getString("13SkinColorChange"), "#845D4EFF");
    EXPECT_EQ(Prefs::getString("13LipColorChange"), "#FF70D9FF");
    EXPECT_EQ(Prefs::getInt("13HairStyle"), 3);
    EXPECT_EQ(Prefs::getString("13AvatardressSelected"), "S13_You2Dress_Default");
    EXPECT_EQ(Prefs::getInt("13skinColorSelected"), 5);
    EXPECT_EQ(Prefs::getInt("13EyesColorChangeNumber"), 4);
    EXPECT_EQ(Prefs::getInt("13HairColorChangeNumber"), 6);
    EXPECT_EQ(Prefs::getInt("13LipsColorChangeNumber"), 3);
    EXPECT_EQ(AvatarCustomizationConstants::hairStyleForAnalytics(), 3);

    // Changing the number alone changes the prefix of the keys, so the getters no longer find the
    // entries of story 13 and fall back.
    GameConstants::currentStoryNumber.set(12);
    EXPECT_EQ(AvatarCustomizationConstants::skinColor(), "#F8F8F8FF")
        << "story 13's look does not reach story 12";
    EXPECT_EQ(AvatarCustomizationConstants::skinColorSelected(), 1);
    EXPECT_EQ(AvatarCustomizationConstants::dressSelected(), "S12_You1Dress_Default");
    // An explicit story wins over the current one, hence 14 here; without it the current story 12
    // is used.
    EXPECT_EQ(AvatarCustomizationConstants::colorKey(Palette::Eyes, 14), "14EyeColorChange");
    EXPECT_EQ(AvatarCustomizationConstants::numberKey(Palette::Lips), "12LipsColorChangeNumber");
}

TEST(AvatarCustomizationConstants, HairStylesOutsideOneToFourAreReportedAsZero) {
    testing_support::TestEngine t;
    GameConstants::currentStoryNumber.set(14);
    // Each pair is the stored style and the reported one. The value 100 is also what
    // hairStyleForButton returns for a name it does not know, so storing that result still reports
    // 0.
    for (auto [stored, reported] : {std::pair{0, 0}, {1, 1}, {4, 4}, {5, 0}, {100, 0}, {-1, 0}}) {
        AvatarCustomizationConstants::setHairStyle(stored);
        EXPECT_EQ(AvatarCustomizationConstants::hairStyleForAnalytics(), reported) << stored;
    }
}

TEST(AvatarCustomizationConstants, SwatchButtonsAreRecognisedByName) {
    testing_support::TestEngine t;
    EXPECT_EQ(AvatarCustomizationConstants::swatchColor(Palette::Skin, 5), "#845D4EFF");
    EXPECT_EQ(AvatarCustomizationConstants::swatchColor(Palette::Eyes, 3), "#679AFFFF");
    EXPECT_EQ(AvatarCustomizationConstants::swatchColor(Palette::Hair, 6), "#31181CFF");
    EXPECT_EQ(AvatarCustomizationConstants::swatchColor(Palette::Lips, 1), "#FFB787FF");
    // Swatches count from 1, so 0 and 7 lie just outside the range and give an empty string rather
    // than a neighbouring colour.
    EXPECT_EQ(AvatarCustomizationConstants::swatchColor(Palette::Lips, 7), "");
    EXPECT_EQ(AvatarCustomizationConstants::swatchColor(Palette::Skin, 0), "");

    struct Case {
        const char* button;
        int swatch;
        int hairStyle;
    };
    // The whole name must match, case included: "Color10" is not taken for "Color1". Swatch
    // numbers start at 1, which leaves 0 free for no match, whereas "Hair1" already yields 0, so
    // an unknown hair button yields 100.
    const Case cases[] = {{"Color1", 1, 100},  {"Color6", 6, 100}, {"Color7", 0, 100}, {"color1", 0, 100},
                          {"Color10", 0, 100}, {"Hair1", 0, 0},    {"Hair4", 0, 3},    {"Hair5", 0, 100},
                          {"Hair", 0, 100},    {"", 0, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(AvatarCustomizationConstants::swatchNumber(c.button), c.swatch) << c.button;
        EXPECT_EQ(AvatarCustomizationConstants::hairStyleForButton(c.button), c.hairStyle) << c.button;
    }
    EXPECT_EQ(AvatarCustomizationConstants::dressForButton("Dress2", 13), "S13_You2Dress_Default");
    EXPECT_EQ(AvatarCustomizationConstants::dressForButton("Dress3", 14), "S14_You3Dress_Default");
    EXPECT_EQ(AvatarCustomizationConstants::dressForButton("Dress4", 13), "");
    EXPECT_EQ(AvatarCustomizationConstants::dressForButton("Dress1", 11), "")
        << "stories below 12 have no dresses";
}

TEST(AvatarCustomizationConstants, ColourCodesParseAsHtmlColours) {
    engine::Color c;
    // The digit pairs are red, green, blue and alpha: 0x70 is 112, so green is 112/255, about
    // 0.44. ASSERT stops the test on a failed parse, since the channels of c would then mean
    // nothing.
    ASSERT_TRUE(AvatarCustomizationConstants::parseColorCode("#FF70D9FF", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0x70 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 0xD9 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(AvatarCustomizationConstants::parseColorCode("#00000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    // These lack the hash, have seven or ten digits instead of eight, contain non-hex letters, or
    // are a colour name.
    for (const char* bad : {"", "#", "FF70D9FF", "#FF70D9F", "#GG70D9FF", "red", "#FF70D9FF00"})
        EXPECT_FALSE(AvatarCustomizationConstants::parseColorCode(bad, c)) << bad;
}

}  // namespace
