/*
 * Taps through a story's look customization panel and checks what a choice leaves behind: a stored
 * preference, a broadcast, the outline on the swatch and the tints of the figure. A test builds
 * its own harness, opens the panel with openCustomization, changes tabs with showTab and then
 * reads objects back by path. Preference keys begin with the story number, which keeps the looks
 * of two stories apart. A swatch has to be on show before it is tapped, so the tab comes first.
 */
#include <gtest/gtest.h>

#include "avatar/AvatarCustomizationConstants.h"
#include "avatar/AvatarCustomizationScript.h"
#include "avatar/HairStyleCustomizationScript.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/screens/LevelSelectionTestSupport.h"

namespace {
using state::GameConstants;
using state::Prefs;
using testing_support::ChapterListHarness;
using H = ChapterListHarness;

const std::string kSkin = H::panels + "/SkinPanel";
const std::string kDress = H::panels + "/DressPanel";
const std::string kEyes = H::panels + "/EyePanel";
const std::string kHair = H::panels + "/HairPanel";
const std::string kHairColor = kHair + "/HairColorPanel";
const std::string kHairStyle = kHair + "/HairStylePanel";
const std::string kLips = H::panels + "/LipsPanel";
const std::string kTabs = H::customization + "/Tabs";

// The look customization panel of story n, opened by the play control.
bool openCustomization(H& h, int story) {
    // Without an open story there is no play control to tap, so a failure returns at once. The
    // last check confirms that the tap brought up the panel.
    if (!h.open(story)) return false;
    return h.tap(H::payControl) && h.active(H::customization);
}

// A failed assertion leaves only this helper. The calling test goes on, and its next checks then
// run against the earlier panel.
void showTab(H& h, const std::string& tab) { ASSERT_TRUE(h.tap(kTabs + "/" + tab)); }

// The outline is looked up as a direct child of the swatch, so a non-null result means that this
// swatch is the framed one.
engine::GameObject* outlineParent(H& h, const std::string& panel, const std::string& outlineAt) {
    return h.find(panel + "/" + outlineAt + "/Outline") ? h.find(panel + "/" + outlineAt) : nullptr;
}

// The path must name an object with an Image, since neither lookup is checked before use.
engine::Color tint(H& h, const std::string& path) {
    return h.find(path)->getComponent<engine::Image>()->color;
}
engine::Color color(const std::string& code) {
    engine::Color c;
    // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(avatar::AvatarCustomizationConstants::parseColorCode(code, c));
    return c;
}

TEST(LookCustomization, AColourSwatchStoresItsCodeAndNumberBroadcastsItAndTakesTheOutline) {
    // The keys and the event are spelled out for each row because they follow no common pattern:
    // the lips use "14LipColorChange" for the code but "14LipsColorChangeNumber" for the number,
    // and the skin number is under "12skinColorSelected".
    struct Case {
        int story;
        const char* tab;
        std::string panel;
        const char* button;
        const char* code;
        const char* colorKey;
        const char* numberKey;
        int number;
        const char* event;
    };
    const Case cases[] = {
        {14, "LipsTab", kLips, "Color3", "#FF70D9FF", "14LipColorChange", "14LipsColorChangeNumber", 3,
         "LipsColorChange"},
        {12, "SkinTab", kSkin, "Color5", "#845D4EFF", "12SkinColorChange", "12skinColorSelected", 5,
         "SkinColorChange"},
        {13, "EyeTab", kEyes, "Color3", "#679AFFFF", "13EyeColorChange", "13EyesColorChangeNumber", 3,
         "EyeColorChange"},
        {13, "HairTab", kHairColor, "Color6", "#31181CFF", "13HairColorChange", "13HairColorChangeNumber", 6,
         "HairColorChange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorKey);
        // A new harness for each row, as a row opens its own story and expects no number stored
        // yet.
        H h;
        ASSERT_TRUE(openCustomization(h, c.story));
        showTab(h, c.tab);
        EXPECT_FALSE(Prefs::hasKey(c.numberKey)) << "opening a panel stores nothing";

        ASSERT_TRUE(h.tap(c.panel + "/" + c.button));
        EXPECT_EQ(Prefs::getString(c.colorKey), c.code);
        EXPECT_EQ(Prefs::getInt(c.numberKey), c.number);
        // The recorder joins event and argument with a space, as in "LipsColorChange #FF70D9FF". A
        // count of 1 also shows that one tap runs one action.
        EXPECT_EQ(h.broadcastCount(std::string(c.event) + " " + c.code), 1);
        EXPECT_NE(outlineParent(h, c.panel, c.button), nullptr) << "the outline frames the tapped swatch";
        EXPECT_EQ(outlineParent(h, c.panel, "Color1"), nullptr);
    }
}

TEST(LookCustomization, HairStyleAndDressSwatches) {
    H h;
    ASSERT_TRUE(openCustomization(h, 13));
    showTab(h, "HairTab");
    ASSERT_TRUE(h.tap(kHairStyle + "/Hair1"));
    // The fallback of -1 tells a stored 0 apart from a key that was never written. Styles are
    // stored from zero, so Hair1 gives 0 and Hair4 gives 3, unlike the colour numbers, which equal
    // the digit of the button.
    EXPECT_EQ(Prefs::getInt("13HairStyle", -1), 0);
    EXPECT_EQ(h.broadcastCount("HairStyleChange 0"), 1);
    ASSERT_TRUE(h.tap(kHairStyle + "/Hair4"));
    EXPECT_EQ(Prefs::getInt("13HairStyle"), 3);
    EXPECT_NE(outlineParent(h, kHairStyle, "Hair4"), nullptr);

    showTab(h, "DressTab");
    ASSERT_TRUE(h.tap(kDress + "/Dress2"));
    EXPECT_EQ(Prefs::getString("13AvatardressSelected"), "S13_You2Dress_Default");
    EXPECT_EQ(h.broadcastCount("WearDress S13_You2Dress_Default"), 1);
    EXPECT_NE(outlineParent(h, kDress, "Dress2"), nullptr);
}

TEST(LookCustomization, TheDressAndHairButtonsShowTheStorysIcons) {
    for (int story : {12, 14}) {
        SCOPED_TRACE(story);
        H h;
        ASSERT_TRUE(openCustomization(h, story));
        showTab(h, "DressTab");
        showTab(h, "HairTab");
        const std::string s = "S" + std::to_string(story);
        for (int k = 1; k <= 3; ++k) {
            auto* icon =
                h.find(kDress + "/Dress" + std::to_string(k) + "/Icon")->getComponent<engine::Image>();
            ASSERT_NE(icon->sprite, nullptr);
            EXPECT_EQ(icon->sprite->name, s + "_DressIcon" + std::to_string(k));
        }
        for (int k = 1; k <= 4; ++k) {
            auto* icon =
                h.find(kHairStyle + "/Hair" + std::to_string(k) + "/Icon")->getComponent<engine::Image>();
            ASSERT_NE(icon->sprite, nullptr);
            // Hair icons count from 0 and dress icons from 1: for story 12, Hair1 shows
            // S12_HairIcon0 while Dress1 shows S12_DressIcon1.
            EXPECT_EQ(icon->sprite->name, s + "_HairIcon" + std::to_string(k - 1));
            EXPECT_TRUE(h.active(kHairStyle + "/Hair" + std::to_string(k)));
        }
    }
}

TEST(LookCustomization, AHairStyleButtonBeyondTheStorysIconsIsHidden) {
    H h;
    // The story is opened without the panel, because the icon list has to be cut before the play
    // control opens the panel and its buttons are set up.
    ASSERT_TRUE(h.open(12));
    auto* panel = h.find(kHairStyle)->getComponent<avatar::HairStyleCustomizationScript>();
    ASSERT_NE(panel, nullptr);
    panel->Story12hairicons.resize(2);
    ASSERT_TRUE(h.tap(H::payControl));
    showTab(h, "HairTab");
    // With two icons left, Hair1 and Hair2 are set up. Hair3 is the first button without an icon:
    // it is hidden and the set-up ends there, so Hair4 stays visible but has no action.
    EXPECT_TRUE(h.active(kHairStyle + "/Hair2"));
    EXPECT_FALSE(h.active(kHairStyle + "/Hair3"));
    EXPECT_TRUE(h.active(kHairStyle + "/Hair4")) << "the wiring stopped at the hidden button";
    EXPECT_FALSE(h.tap(kHairStyle + "/Hair3"));
    ASSERT_TRUE(h.tap(kHairStyle + "/Hair4"));
    EXPECT_FALSE(Prefs::hasKey("12HairStyle")) << "an unwired button does nothing";
}

TEST(LookCustomization, TheTabsShowOnePanelAndTheHairTabBothHairPanels) {
    H h;
    ASSERT_TRUE(openCustomization(h, 12));
    auto* tabs = h.find(H::customization)->getComponent<avatar::AvatarCustomizationScript>();
    // Both lists use the same index, so their order must match. The check of the button row
    // further down also relies on "hair" being at index 3.
    const std::vector<std::pair<std::string, std::string>> tabPanels = {
        {"skin", kSkin}, {"dress", kDress}, {"eye", kEyes}, {"hair", kHair}, {"lips", kLips}};
    const std::vector<std::string> tabImages = {"SkinTab", "DressTab", "EyeTab", "HairTab", "LipsTab"};

    // Switched on by hand, so that the hair tab has something to hide.
    h.find(kHair + "/ButtonsPanel")->setActive(true);
    for (size_t i = 0; i < tabPanels.size(); ++i) {
        SCOPED_TRACE(tabPanels[i].first);
        h.call([&] { tabs->TogglePanels(tabPanels[i].first); });
        for (size_t j = 0; j < tabPanels.size(); ++j) {
            EXPECT_EQ(h.active(tabPanels[j].second), i == j);
            EXPECT_FLOAT_EQ(tint(h, kTabs + "/" + tabImages[j]).a, i == j ? 1.0f : 0.6f);
        }
        if (tabPanels[i].first == "hair") {
            EXPECT_TRUE(h.active(kHairColor));
            EXPECT_TRUE(h.active(kHairStyle));
            EXPECT_FALSE(h.find(kHair + "/ButtonsPanel")->activeSelf())
                << "the hair tab hides the button row";
        } else {
            // The row is still on for skin, dress and eye (0 to 2) and off for lips (4), because
            // the hair tab at 3 hid it and nothing turns it back on. activeSelf reads the row's
            // own flag, which the hidden hair panel above it does not change.
            EXPECT_EQ(h.find(kHair + "/ButtonsPanel")->activeSelf(), i < 3)
                << "other tabs leave the row as it was";
        }
    }
    // An unknown name closes the lips panel left open by the loop and dims its tab; it does not
    // keep the last tab.
    h.call([&] { tabs->TogglePanels("hat"); });
    for (auto& [name, panel] : tabPanels) EXPECT_FALSE(h.active(panel)) << name;
    for (auto& tab : tabImages) EXPECT_FLOAT_EQ(tint(h, kTabs + "/" + tab).a, 0.6f);
    EXPECT_TRUE(engine::Log::contains("there is no tab \"hat\""));
}

TEST(LookCustomization, ReopeningAPanelKeepsOneActionPerSwatchAndPutsTheOutlineOnTheStoredChoice) {
    H h;
    ASSERT_TRUE(openCustomization(h, 14));
    showTab(h, "LipsTab");
    ASSERT_TRUE(h.tap(kLips + "/Color4"));
    // The lips panel has been opened four times after these rounds. If an opening added another
    // action, the tap on Color2 would broadcast four times instead of once.
    for (int round = 0; round < 3; ++round) {
        showTab(h, "SkinTab");
        showTab(h, "LipsTab");
    }
    EXPECT_NE(outlineParent(h, kLips, "Color4"), nullptr);
    ASSERT_TRUE(h.tap(kLips + "/Color2"));
    EXPECT_EQ(h.broadcastCount("LipsColorChange #F89393FF"), 1);
}

TEST(LookCustomization, EveryShownPieceOfTheHeroineFollowsTheSwatchesAtOnce) {
    H h;
    ASSERT_TRUE(openCustomization(h, 13));
    const std::string fig = H::customization + "/Figures/AvatarGirl13";
    EXPECT_EQ(tint(h, fig + "/Skin"), color("#F8F8F8FF"));
    EXPECT_EQ(tint(h, fig + "/Lip"), color("#FFB787FF"));
    EXPECT_TRUE(h.active(fig + "/HairFront/Hair1")) << "style 1 until one is chosen";
    EXPECT_TRUE(h.active(fig + "/HairBack/Hair1"));

    // No tab is tapped first, since the skin panel is the one on show when the customization
    // opens.
    ASSERT_TRUE(h.tap(kSkin + "/Color4"));
    showTab(h, "EyeTab");
    ASSERT_TRUE(h.tap(kEyes + "/Color3"));
    showTab(h, "HairTab");
    ASSERT_TRUE(h.tap(kHairColor + "/Color5"));
    ASSERT_TRUE(h.tap(kHairStyle + "/Hair3"));
    showTab(h, "LipsTab");
    ASSERT_TRUE(h.tap(kLips + "/Color6"));

    EXPECT_EQ(tint(h, fig + "/Skin"), color("#C1977EFF"));
    EXPECT_EQ(tint(h, fig + "/Eye"), color("#679AFFFF"));
    EXPECT_EQ(tint(h, fig + "/EyeClosed"), color("#F8F8F8FF")) << "the closed eyelids keep the skin they had";
    EXPECT_EQ(tint(h, fig + "/Lip"), color("#650227FF"));
    // The figure's hair objects are named after the stored style, not the button: tapping Hair3
    // stores 2 and shows Hair2, in front and at the back.
    for (const char* part : {"HairFront", "HairBack"}) {
        EXPECT_TRUE(h.active(fig + "/" + part + "/Hair2"));
        EXPECT_FALSE(h.active(fig + "/" + part + "/Hair1"));
        EXPECT_EQ(tint(h, fig + "/" + part + "/Hair2"), color("#471F41FF"));
    }

    // The name panel's figure of the same heroine shows the chosen look when it appears.
    ASSERT_TRUE(h.tap(H::customization + "/FinishButton"));
    const std::string named = H::namePanel + "/Figures/NameGirl13";
    ASSERT_TRUE(h.active(named));
    EXPECT_EQ(tint(h, named + "/Skin"), color("#C1977EFF"));
    // These eyelids carry the new skin although the first figure's did not: they take the stored
    // skin when they appear and do not follow later changes.
    EXPECT_EQ(tint(h, named + "/EyeClosed"), color("#C1977EFF"));
    EXPECT_EQ(tint(h, named + "/Eye"), color("#679AFFFF"));
    EXPECT_EQ(tint(h, named + "/Lip"), color("#650227FF"));
    EXPECT_TRUE(h.active(named + "/HairFront/Hair2"));

    // Story 12 keeps its own look.
    GameConstants::currentStoryNumber.set(12);
    // The getter reads the look of the current story. Only story 13 was given a skin, so story 12
    // falls back to the default.
    EXPECT_EQ(avatar::AvatarCustomizationConstants::skinColor(), "#F8F8F8FF");
}

}  // namespace
