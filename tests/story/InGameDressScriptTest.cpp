/*
 * Runs the dress screen inside a chapter, from the flowchart command that opens it to the block
 * that goes on afterwards. Opening copies the chosen heroine into both sides, sets the pause flags
 * and shows buy or wear buttons by stored ownership. Buying, wearing or skipping writes
 * selectedDress, closes the screen and releases the waiting block, while too few coins leave it
 * open with a popup. Since opening reads wallet and purchases, these are set before the chapter
 * starts. The last tests cover single pieces that WearItem messages switch.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Messenger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "localization/TextLocalize.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/InGameDressScript.h"
#include "story/InGameSpriteOnOffToggle.h"
#include "story/PauseFlags.h"
#include "story/StoryServices.h"
#include "tests/story/StoryTestScene.h"

namespace {
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using story::PauseFlags;
using story_test::StoryTestScene;
using Strings = std::vector<std::string>;

// A chapter whose block waits on the command that opened the dress screen, then says what was chosen.
const char* kDressChapter = R"({"version": 1,
  "variables": [{"name": "selectedDress", "type": "integer", "value": -1},
                {"name": "after", "type": "integer", "value": 0}],
  "blocks": [{"name": "New Block", "commands": [
    {"type": "SavePoint", "savePointKey": "Start", "isStartPoint": true},
    {"type": "CallMethod", "operation": "InGameDressScript.callDressWindow", "argument": "S2_Gala"},
    {"type": "Wait", "duration": 1000},
    {"type": "SetVariable", "variable": "after", "value": 1},
    {"type": "Say", "storyText": "dressed"}]}]})";

// The dress screen inside chapter 2's object: two figure templates (the chosen heroine's is the second),
// holders, buy and wear buttons with price texts, outfit names, previews and its out-of-coins popup.
const char* kDressObjects = R"({"name": "Dress", "components": [{"type": "InGameDressScript",
    "dressPanel": "Canvas/Levels/Level2/Dress/Panel",
    "characters": ["Canvas/Levels/Level2/Dress/Templates/Girl1", "Canvas/Levels/Level2/Dress/Templates/Girl2"],
    "leftCharacterObject": "Canvas/Levels/Level2/Dress/Panel/Left", "rightCharacterObject": "Canvas/Levels/Level2/Dress/Panel/Right",
    "leftPaidButton": "Canvas/Levels/Level2/Dress/Panel/LeftBuy", "rightPaidButton": "Canvas/Levels/Level2/Dress/Panel/RightBuy",
    "leftWearButton": "Canvas/Levels/Level2/Dress/Panel/LeftWear", "rightWearButton": "Canvas/Levels/Level2/Dress/Panel/RightWear",
    "leftPriceObject": "Canvas/Levels/Level2/Dress/Panel/LeftPrice", "rightPriceObject": "Canvas/Levels/Level2/Dress/Panel/RightPrice",
    "leftPreviewButton": "Canvas/Levels/Level2/Dress/Panel/LeftPreview", "leftHidePreviewButton": "Canvas/Levels/Level2/Dress/Panel/LeftHide",
    "rightPreviewButton": "Canvas/Levels/Level2/Dress/Panel/RightPreview", "rightHidePreviewButton": "Canvas/Levels/Level2/Dress/Panel/RightHide",
    "leftDressText": "Canvas/Levels/Level2/Dress/Panel/LeftName", "rightDressText": "Canvas/Levels/Level2/Dress/Panel/RightName",
    "outOfCoinPopup": "Canvas/Levels/Level2/Dress/Panel/NoCoins", "storyCharactersObject": "Canvas/Levels/Level2/Stage"}],
  "children": [
    {"name": "Templates", "active": false, "children": [
      {"name": "Girl1", "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "Girl2", "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}]}]}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Left", "active": false}, {"name": "Right", "active": false},
      {"name": "LeftBuy", "components": [{"type": "Button"}], "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
      {"name": "RightBuy", "components": [{"type": "Button"}], "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
      {"name": "LeftWear", "components": [{"type": "Button"}]},
      {"name": "RightWear", "components": [{"type": "Button"}]},
      {"name": "LeftPrice", "components": [{"type": "RectTransform", "anchoredPosition": [5, 40]}]},
      {"name": "RightPrice", "components": [{"type": "RectTransform", "anchoredPosition": [5, 40]}]},
      {"name": "LeftPreview"}, {"name": "LeftHide"}, {"name": "RightPreview"}, {"name": "RightHide"},
      {"name": "LeftName", "components": [{"type": "Text"}, {"type": "TextLocalize"}]},
      {"name": "RightName", "components": [{"type": "Text"}, {"type": "TextLocalize"}]},
      {"name": "NoCoins", "active": false, "components": [{"type": "RectTransform"}]}]}]},
  {"name": "Stage", "active": false})";

const std::string kPanel = "Canvas/Levels/Level2/Dress/Panel/";

// Chapter 2 of story 2 with the dress screen already open. The constructor keeps a fixed order:
// files and scene, then wallet, heroine and purchases, and the chapter last, because its first
// block opens the screen.
struct DressScene {
    StoryTestScene s;
    explicit DressScene(int coins, std::map<std::string, int> stored = {}) {
        s.addFile("flowcharts/test/dress.json", kDressChapter);
        s.addScene("Story2Scene",
                   StoryTestScene::sceneText(30, {{2, "flowcharts/test/dress.json"}}, {{2, kDressObjects}}));
        StoreConstants::totalCoins.set(coins);
        // All coins count as earned, which is the coin_source that the spend events below expect.
        StoreConstants::earnedCoins.set(coins);
        // Heroines are numbered from one: 2 picks the second entry of characters, Girl2.
        GameConstants::SelectedCharacter.set(2, 2);
        // Ownership has to be stored before the start, since the buttons are chosen when the
        // screen opens.
        for (auto& [k, v] : stored) Prefs::setInt(k, v);
        s.startChapter(2, 2, 3);
        // Drops the records written during the start, so that the next call returns only those of
        // the operation under test.
        s.newRecords();
    }
    // Calls an operation by its name with string arguments, as the flowchart command does, so its
    // registration is tested along with the method.
    void tapOp(const std::string& op, const Strings& args) {
        engine::GameObject* dress = s.game->find("Canvas/Levels/Level2/Dress", true);
        engine::Value result;
        std::string error;
        bool ok = false;
        s.game->dispatch([&] {
            ok = engine::ComponentRegistry::call(dress, "InGameDressScript", op, args, result, error);
        });
        ASSERT_TRUE(ok) << error;
        // Lets a block that the operation has released run on before a test reads the chart.
        s.frames(2);
    }
    bool active(const std::string& path) {
        auto* o = s.game->find(path, true);
        // activeSelf is the object's own switch, whatever its parents do, so a button inside the
        // closed panel can still read as active. An object that is not found counts as inactive.
        return o && o->activeSelf();
    }
    flow::Flowchart* chart() { return s.flowchart(2); }
};

TEST(InGameDressScriptTest, OpeningShowsBothOutfitsOnTheChosenHeroineWithPricesAndOwnedMarks) {
    // The stored key is the command's argument plus the side: S2_Gala and left give S2_Galaleft.
    // The same key marks ownership and selects the text for the outfit's name.
    DressScene d(100, {{"S2_Galaleft", 1}});
    EXPECT_TRUE(d.active("Canvas/Levels/Level2/Dress/Panel"));
    EXPECT_TRUE(PauseFlags::isDressScreenOn);
    EXPECT_TRUE(PauseFlags::isPauseOn);
    // Two copies of the chosen heroine (the second template), one in each holder.
    for (const char* side : {"Left", "Right"}) {
        auto* holder = d.s.game->find(kPanel + side, true);
        ASSERT_EQ(holder->childCount(), 1u) << side;
        EXPECT_EQ(holder->child(0)->name(), "Girl2");
        EXPECT_TRUE(holder->child(0)->activeSelf());
        EXPECT_EQ(holder->child(0)->localPosition, (engine::Vec3{0, 0, 0}));
    }
    // The price is filled in even on the left buy button, which is hidden because that outfit is
    // owned.
    EXPECT_EQ(d.s.game->find(kPanel + "LeftBuy/Price", true)->getComponent<engine::Text>()->text, "25");
    EXPECT_EQ(d.s.game->find(kPanel + "RightBuy/Price", true)->getComponent<engine::Text>()->text, "50");
    EXPECT_EQ(d.s.game->find(kPanel + "LeftName", true)->getComponent<localization::TextLocalize>()->key,
              "S2_Galaleft");
    EXPECT_EQ(d.s.game->find(kPanel + "RightName", true)->getComponent<localization::TextLocalize>()->key,
              "S2_Galaright");
    // The left outfit is owned: wear, no buy; the right one can be bought.
    EXPECT_FALSE(d.active(kPanel + "LeftBuy"));
    EXPECT_TRUE(d.active(kPanel + "LeftWear"));
    EXPECT_TRUE(d.active(kPanel + "RightBuy"));
    EXPECT_FALSE(d.active(kPanel + "RightWear"));
    // The chapter waits on the screen.
    EXPECT_EQ(d.chart()->getIntegerVariable("after"), 0);
}

TEST(InGameDressScriptTest, BuyWearOwnedSkipAndOutOfCoins) {
    // What one operation must leave behind. selectedDress keeps the chart's initial -1 while the
    // screen stays open, and becomes 0 for skip, 1 for left and 2 for right.
    struct Case {
        std::string what;
        int coins;
        std::map<std::string, int> stored;
        std::string op, side;
        bool closed;
        int selectedDress, coinsAfter;
        std::map<std::string, int> keys;  // -1: absent
        Strings wearDress;                // "WearDress" broadcasts
        Strings records;
    };
    // The left outfit costs 25 and the right one 50. Exactly 50 coins buy the right one and leave
    // 0; 49 and 24 are each one coin short, so nothing is spent and the popup event is recorded
    // instead. isCheap holds the side taken last, 1 for left and 0 for right, so wearing the right
    // outfit turns a stored 1 into 0. Wearing an owned outfit costs nothing and writes no records.
    const std::vector<Case> cases = {
        {"buy the right outfit with exactly its price",
         50,
         {},
         "purchaseDress",
         "right",
         true,
         2,
         0,
         {{"S2_Galaright", 1}, {"isCheap", 0}, {"DressPurchaseCount", -1}},
         {"S2_Galaright"},
         {"event spend_virtual_currency(item_name=s:expensive_dress, virtual_currency_name=s:coins, "
          "value=i:50, "
          "coin_source=s:earned, story_name=s:LLL, level=i:2)",
          "event dress_selection(story_name=s:LLL, level=i:2, dress=s:expensive_dress, coins=i:50, "
          "coin_source=s:earned)"}},
        {"one coin short of the right outfit",
         49,
         {},
         "purchaseDress",
         "right",
         false,
         -1,
         49,
         {{"S2_Galaright", -1}, {"isCheap", -1}},
         {},
         {"event out_of_coins_moves_popup_shown(type=s:coins, story_name=s:LLL, level=i:2, balance=i:49, "
          "item=s:expensive_dress)"}},
        {"buy the left outfit",
         30,
         {{"DressPurchaseCount", 2}},
         "purchaseDress",
         "left",
         true,
         1,
         5,
         {{"S2_Galaleft", 1}, {"isCheap", 1}, {"DressPurchaseCount", 3}},
         {"S2_Galaleft"},
         {"event spend_virtual_currency(item_name=s:cheap_dress, virtual_currency_name=s:coins, value=i:25, "
          "coin_source=s:earned, story_name=s:LLL, level=i:2)",
          "event dress_selection(story_name=s:LLL, level=i:2, dress=s:cheap_dress, coins=i:25, "
          "coin_source=s:earned)",
          "property unlock_dress(value=s:3)"}},
        {"too few coins for the left outfit",
         24,
         {},
         "purchaseDress",
         "left",
         false,
         -1,
         24,
         {{"S2_Galaleft", -1}},
         {},
         {"event out_of_coins_moves_popup_shown(type=s:coins, story_name=s:LLL, level=i:2, balance=i:24, "
          "item=s:cheap_dress)"}},
        {"wear the right outfit bought before",
         0,
         {{"S2_Galaright", 1}, {"isCheap", 1}},
         "WearDress",
         "right",
         true,
         2,
         0,
         {{"S2_Galaright", 1}, {"isCheap", 0}},
         {"S2_Galaright"},
         {}},
        {"skip",
         100,
         {},
         "closePopup",
         "SkipButton",
         true,
         0,
         100,
         {{"S2_Galaleft", -1}, {"S2_Galaright", -1}, {"isCheap", -1}},
         {},
         {"event dress_selection(story_name=s:LLL, level=i:2, dress=s:none, coins=i:0, coin_source=s:none, "
          "action=s:skip)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DressScene d(c.coins, c.stored);
        Strings worn;
        // Added after the screen has opened, so only broadcasts of the operation are collected.
        // The listener writes into worn by reference, so worn has to outlive it.
        auto id = d.s.game->messenger().addListener<std::string>(
            "WearDress", [&](const std::string& w) { worn.push_back(w); });
        d.tapOp(c.op, {c.side});
        id.reset();

        // One value drives the checks from here to the popup, because a screen that stays open in
        // these cases means too few coins: panel, flags and popup are on and the stage is off.
        EXPECT_EQ(!d.active("Canvas/Levels/Level2/Dress/Panel"), c.closed);
        EXPECT_EQ(PauseFlags::isDressScreenOn, !c.closed);
        EXPECT_EQ(PauseFlags::isPauseOn, !c.closed);
        EXPECT_EQ(d.active("Canvas/Levels/Level2/Stage"), c.closed);
        EXPECT_EQ(d.active(kPanel + "NoCoins"), !c.closed);
        // In the chart, a Wait of 1000 stands between opening the screen and setting after to 1.
        // Closing carries the block past that wait, while the cases that stay open still read 0
        // after the same two frames.
        EXPECT_EQ(d.chart()->getIntegerVariable("selectedDress"), c.selectedDress);
        // Closed: the waiting block went past the command it waited on.
        EXPECT_EQ(d.chart()->getIntegerVariable("after"), c.closed ? 1 : 0);
        EXPECT_EQ(StoreConstants::totalCoins(), c.coinsAfter);
        // An absent key reads as -1, so an isCheap of 0 that was written differs from one that was
        // never stored.
        for (auto& [k, v] : c.keys) EXPECT_EQ(Prefs::hasKey(k) ? Prefs::getInt(k) : -1, v) << k;
        EXPECT_EQ(worn, c.wearDress);
        EXPECT_EQ(d.s.newRecords(), c.records);
        if (c.closed) {
            EXPECT_FALSE(d.active(kPanel + "Right"));
            EXPECT_FALSE(d.s.game->find(kPanel + "Left", true)->child(0)->activeSelf());
        }
    }
}

TEST(InGameDressScriptTest, Story11RemembersWhetherAnOutfitWasWornForTheNextChapter) {
    struct Case {
        int chapter;
        std::string op;
        const char* key;
        int value;
    };
    // Chapter 15 writes the key named for chapter 16, while chapter 26 writes the one with its own
    // number. Wearing stores 1, and closing without a choice stores 0.
    for (const Case& c : {Case{15, "WearDress", "DressStory11Chapter16", 1},
                          Case{15, "closePopup", "DressStory11Chapter16", 0},
                          Case{26, "WearDress", "DressStory11Chapter26", 1},
                          Case{26, "closePopup", "DressStory11Chapter26", 0}}) {
        SCOPED_TRACE(c.op + " in chapter " + std::to_string(c.chapter));
        StoryTestScene s;
        s.addStoryScene(11, 30);
        s.startChapter(11, c.chapter);
        engine::GameObject* holder = s.game->createObject("DressScreen");
        // This component has none of its panel, button or figure fields set, so opening and
        // closing are also run here without scene objects behind them.
        auto* dress = holder->addComponent<story::InGameDressScript>();
        // The opposite value is stored first, so the check passes only when the operation really
        // writes the key, also where 0 is expected.
        Prefs::setInt(c.key, 1 - c.value);
        s.game->dispatch([&] {
            dress->callDressWindow("S11_Party");
            if (c.op == "WearDress")
                dress->WearDress("left");
            else
                dress->closePopup("Skip");
        });
        EXPECT_EQ(Prefs::getInt(c.key, -1), c.value);
    }
}

TEST(InGameDressScriptTest, PreviewsSlideThePricePanelsAndKeepTheirHeight) {
    DressScene d(0);
    struct Case {
        std::string which, panel;
        float x;
        std::string shown, hidden;
    };
    // The x values are positions, not steps: both panels start at 5, and the left one goes to
    // -384, not to 5 - 384 = -379. Hiding puts it at 0, not back at the authored 5. The height of
    // 40 comes from the scene and must stay.
    for (const Case& c : {Case{"showleftpreview", "LeftPrice", -384, "LeftHide", "LeftPreview"},
                          Case{"hideleftpreview", "LeftPrice", 0, "LeftPreview", "LeftHide"},
                          Case{"showrightpreview", "RightPrice", 1082, "RightHide", "RightPreview"},
                          Case{"hiderightpreview", "RightPrice", 704, "RightPreview", "RightHide"}}) {
        SCOPED_TRACE(c.which);
        d.tapOp("TogglePreview", {c.which});
        auto* rect = d.s.game->find(kPanel + c.panel, true)->getComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{c.x, 40}));
        EXPECT_TRUE(d.active(kPanel + c.shown));
        EXPECT_FALSE(d.active(kPanel + c.hidden));
    }
    // An unknown name changes nothing: the right panel is still at 704, where the last case of the
    // loop left it.
    d.tapOp("TogglePreview", {"sideways"});
    EXPECT_EQ(
        d.s.game->find(kPanel + "RightPrice", true)->getComponent<engine::RectTransform>()->anchoredPosition,
        (engine::Vec2{704, 40}));
}

TEST(InGameDressScriptTest, WearItemSwitchesOnlyTheNamedPiece) {
    StoryTestScene s;
    s.addStoryScene(2, 30);
    s.startChapter(2, 1);
    engine::GameObject* hat = s.game->createObject("Hat");
    auto* hatSprite = hat->addComponent<engine::SpriteRenderer>();
    auto* hatToggle = hat->addComponent<story::InGameSpriteOnOffToggle>();
    engine::GameObject* scarf = s.game->createObject("Scarf");
    auto* scarfSprite = scarf->addComponent<engine::SpriteRenderer>();
    auto* scarfToggle = scarf->addComponent<story::InGameSpriteOnOffToggle>();
    s.frames(1);
    struct Case {
        std::string text;
        bool hatShown, hatOn, scarfShown, scarfOn;
    };
    // The steps run on the same two pieces, so each starts from what the one before left. The text
    // is an object name, an underscore and a word; On and ON work alike, and maybe counts as off.
    // Only the named piece's sprite changes, but isOn follows the word on both pieces: Hat_On also
    // sets the scarf's isOn, and Scarf_off clears the hat's while the hat stays visible.
    for (const Case& c :
         {Case{"Hat_off", false, false, true, false}, Case{"Hat_On", true, true, true, true},
          Case{"Scarf_off", true, false, false, false}, Case{"Scarf_ON", true, true, true, true},
          Case{"Hat_maybe", false, false, true, false}}) {
        SCOPED_TRACE(c.text);
        s.game->dispatch([&] { s.game->messenger().broadcast(std::string("WearItem"), c.text); });
        EXPECT_EQ(hatSprite->enabled(), c.hatShown);
        EXPECT_EQ(hatToggle->isOn, c.hatOn);
        EXPECT_EQ(scarfSprite->enabled(), c.scarfShown);
        EXPECT_EQ(scarfToggle->isOn, c.scarfOn);
    }
}

TEST(InGameDressScriptTest, AnAccessoryPieceWithItsItemStartsShownOnlyWhenBoughtAndWorn) {
    struct Case {
        const char* what;
        bool unlocked, worn, shown;
    };
    for (const Case& c :
         {Case{"bought and worn", true, true, true}, Case{"bought, taken off", true, false, false},
          Case{"not bought", false, true, false}, Case{"neither", false, false, false}}) {
        SCOPED_TRACE(c.what);
        StoryTestScene s;
        s.addStoryScene(2, 30);
        // Both keys begin with the toggle's item, pin, which is how a stored purchase reaches the
        // piece.
        Prefs::setBool("pinUnlocked", c.unlocked);
        Prefs::setBool("pinWear", c.worn);
        s.startChapter(2, 4);
        engine::GameObject* pin = s.game->createObject("Pin");
        auto* sprite = pin->addComponent<engine::SpriteRenderer>();
        // Inactive while the toggle is added, so that item is set before the toggle first runs and
        // looks up the purchase.
        pin->setActive(false);
        auto* toggle = pin->addComponent<story::InGameSpriteOnOffToggle>();
        toggle->item = "pin";
        pin->setActive(true);
        s.frames(1);
        EXPECT_EQ(sprite->enabled(), c.shown);
        EXPECT_EQ(toggle->isOn, c.shown);
        // The chapter can still switch it.
        s.game->dispatch(
            [&] { s.game->messenger().broadcast(std::string("WearItem"), std::string("Pin_On")); });
        // The message goes by the object's name, Pin, and not by its item. It shows the piece even
        // where it was never bought, as ownership decides only how the piece starts.
        EXPECT_TRUE(sprite->enabled());
    }
}

}  // namespace
