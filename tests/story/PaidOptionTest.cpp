/*
 * Plays a small chapter with one free and one priced menu option and checks how the price is
 * shown, charged and read out. PaidScene seeds the coins and the price, starts the chapter and
 * offers choose, which picks an option inside the game's dispatch and runs two frames. The tests
 * then read the result from the scene objects, the menu dialog, the stored coins and the unlock
 * preference. The coins and the price have to be set before the chapter starts, because its first
 * block runs straight into the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/UiSnapshot.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "localization/TextLocalization.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/story/StoryTestScene.h"

namespace {
using state::Prefs;
using state::StoreConstants;
using story_test::StoryTestScene;

// A free option and a paid response priced by the game's tunable.
const char* kPaidChapter = R"({"version": 1,
  "variables": [{"name": "HasCoins", "type": "boolean", "value": false}],
  "blocks": [
    {"name": "New Block", "commands": [
      {"type": "SavePoint", "savePointKey": "Start", "isStartPoint": true},
      {"type": "Say", "storyText": "Which one?", "waitForClick": false},
      {"type": "Menu", "text": "The plain one", "targetBlock": "Plain"},
      {"type": "Menu", "text": "The secret one", "targetBlock": "Secret", "priceKey": "CoinsRequiredForDialgoue"}]},
    {"name": "Plain", "commands": [{"type": "Say", "storyText": "plain"}]},
    {"name": "Secret", "commands": [
      {"type": "CallMethod", "operation": "StoryUIScript.useCoinsForDialogue"},
      {"type": "Say", "storyText": "secret"}]}]})";

// The chapter is started as story 2 chapter 4, which is why a purchase shows up under the
// preference Story2Chapter4DialogueUnlock. Total and earned coins start equal.
struct PaidScene {
    StoryTestScene s;
    explicit PaidScene(int coins, int price = 15) {
        s.addStoryScene(2, 30, kPaidChapter);
        StoreConstants::totalCoins.set(coins);
        StoreConstants::earnedCoins.set(coins);
        state::DynamicConstants::CoinsRequiredForDialgoue.set(price);
        s.startChapter(2, 4, 3);
    }
    // The tests dereference the result unchecked and ask hidden price tags and a closed popup for
    // activeSelf, so inactive objects must be found too.
    engine::GameObject* find(const std::string& path) { return s.game->find(path, true); }
    // The index counts from 0 while the option objects count from 1: choose(1) picks Option2, the
    // paid one.
    void choose(int index) {
        s.game->dispatch([&] { flow::MenuDialog::getMenuDialog()->choose(index); });
        s.frames(2);
    }
};

TEST(PaidOptionTest, APaidOptionShowsItsPriceAndAFreeOneNone) {
    PaidScene p(100, 30);
    EXPECT_FALSE(p.find("Canvas/MenuDialog/Option1/Price")->activeSelf());
    // A hidden price tag ends the test here, since the amount below it would mean nothing.
    ASSERT_TRUE(p.find("Canvas/MenuDialog/Option2/Price")->activeSelf());
    EXPECT_EQ(p.find("Canvas/MenuDialog/Option2/Price/Amount")->getComponent<engine::Text>()->text, "30");
    EXPECT_EQ(p.find("Canvas/MenuDialog/Option2/Label")->getComponent<engine::Text>()->text,
              "The secret one");
    // Chosen, the menu closes and the price tags go with it.
    p.choose(0);
    EXPECT_FALSE(p.find("Canvas/MenuDialog/Option2/Price")->activeSelf());
    EXPECT_EQ(p.s.storyText(), "plain");
}

TEST(PaidOptionTest, ChoosingAPaidOptionBuysItWithEnoughCoinsAndOpensThePopupWithout) {
    struct Case {
        int coins;
        bool bought;
    };
    // The default price is 15, so 15 coins just suffice and leave 0, 40 leave 25, and 14 is one
    // short. Without a purchase the balance must stay as it was.
    for (Case c : {Case{15, true}, Case{40, true}, Case{14, false}, Case{0, false}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        PaidScene p(c.coins);
        p.choose(1);
        EXPECT_EQ(Prefs::getBool("Story2Chapter4DialogueUnlock", false), c.bought);
        EXPECT_EQ(StoreConstants::totalCoins(), c.bought ? c.coins - 15 : c.coins);
        EXPECT_EQ(p.find("Canvas/OutOfCoinsPopup")->activeSelf(), !c.bought);
        if (c.bought) {
            EXPECT_EQ(p.s.storyText(), "secret");
            EXPECT_EQ(flow::MenuDialog::getMenuDialog()->optionCount(), 0);
        } else {
            // The choice is still open behind the popup; nothing of the paid scene played.
            EXPECT_EQ(flow::MenuDialog::getMenuDialog()->optionCount(), 2);
            EXPECT_EQ(p.s.storyText(), "Which one?");
        }
    }
}

// What the text view offers: the paid option with its price in the player's language.
TEST(PaidOptionTest, TheTextViewSaysThePriceOfAPaidOption) {
    struct Case {
        std::string language, paid;
    };
    for (const Case& c :
         {Case{"English", "The secret one (30 coins)"}, Case{"French", "The secret one (30 pièces)"},
          Case{"Russian", "The secret one (30 монет)"}}) {
        SCOPED_TRACE(c.language);
        PaidScene p(100, 30);
        // Init comes before SelectLanguage, and both before the snapshot, so that the label is
        // composed in the chosen language.
        localization::TextLocalization::Init();
        ASSERT_TRUE(localization::TextLocalization::SelectLanguage(c.language));
        std::vector<std::string> labels;
        // Finding the prefix at position 0 means the path starts with it, which keeps controls
        // outside the menu dialog out of the comparison.
        for (auto& control : app::UiSnapshot::take(p.s.game.engine()).controls)
            if (control.path.rfind("Canvas/MenuDialog/", 0) == 0) labels.push_back(control.label);
        // (The test scene's options overlap; the paid one is in front.)
        EXPECT_EQ(labels, (std::vector<std::string>{c.paid}));
    }
}

}  // namespace
