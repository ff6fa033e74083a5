/*
 * Checks how Menu commands fill the buttons of the menu dialog and what a click on one of them
 * does. A block is run to offer its options, the texts and button states are read, and a button is
 * then clicked by its path. The standard scene has three buttons, which sets the limit for the
 * second test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using flow_test::journal;
using Strings = std::vector<std::string>;

// The js delimiter is needed because the option text "Tea ({$price} coins)" contains a closing
// parenthesis followed by a quote, which would end a plain raw string.
const char* kChoice = R"js({"version": 1, "variables": [{"name": "price", "type": "integer", "value": 15}],
  "blocks": [
    {"name": "Question", "commands": [
      {"type": "Say", "storyText": "Coffee or tea?", "waitForClick": false},
      {"type": "Menu", "text": "Coffee", "targetBlock": "Coffee"},
      {"type": "Menu", "text": "Tea ({$price} coins)", "targetBlock": "Tea"},
      {"type": "TestRecord", "label": "offered"}]},
    {"name": "Coffee", "commands": [{"type": "TestRecord", "label": "coffee"}]},
    {"name": "Tea", "commands": [{"type": "TestRecord", "label": "tea"}, {"type": "Say", "storyText": "Tea it is"}]}]})js";

TEST(MenuTest, ChoosingAnOptionRunsItsBlockAndClosesTheMenu) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kChoice);
    engine::GameObject* menu = scene.game->find("Canvas/MenuDialog", true);
    // The Say does not wait for a click, so one call runs through both Menu commands to the record
    // behind them.
    scene.flowchart()->executeBlock("Question");
    EXPECT_EQ(journal(), (Strings{"offered"})) << "menu options do not hold the block";
    EXPECT_TRUE(menu->activeInHierarchy());
    // The placeholder {$price} is replaced by the variable's value, 15, before the text reaches
    // the button.
    EXPECT_EQ(scene.menu()->optionTexts(), (Strings{"Coffee", "Tea (15 coins)"}));
    EXPECT_EQ(scene.text("Canvas/MenuDialog/Option2/Label")->text, "Tea (15 coins)");
    EXPECT_FALSE(scene.game->find("Canvas/MenuDialog/Option3", true)->activeSelf())
        << "unused buttons stay hidden";

    // Option2 is the second option offered, Tea. Its block runs within the click, so no frame is
    // stepped before the checks.
    EXPECT_TRUE(scene.click("Canvas/MenuDialog/Option2"));
    EXPECT_EQ(journal(), (Strings{"offered", "tea"}));
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(scene.menu()->optionCount(), 0);
    EXPECT_EQ(scene.storyText(), "Tea it is");
    EXPECT_FALSE(scene.click("Canvas/MenuDialog/Option1")) << "the closed menu takes no clicks";
}

TEST(MenuTest, OptionsBeyondTheButtonsAreReportedAndAMissingTargetOnlyCloses) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "blocks": [{"name": "Main", "commands": [
        {"type": "Menu", "text": "1", "targetBlock": "Main"}, {"type": "Menu", "text": "2", "targetBlock": "Main"},
        {"type": "Menu", "text": "3", "targetBlock": "Gone"}, {"type": "Menu", "text": "4", "targetBlock": "Main"}]}]})");
    // Checked before the block is run: the missing target is reported on loading, not when the
    // option is chosen.
    EXPECT_TRUE(engine::Log::contains("target block \"Gone\" does not exist"));
    scene.flowchart()->executeBlock("Main");
    EXPECT_EQ(scene.menu()->optionCount(), 3);
    EXPECT_TRUE(engine::Log::contains("no free button for the option \"4\""));
    // The click is accepted although "Gone" does not exist; the menu closes and no block starts.
    EXPECT_TRUE(scene.click("Canvas/MenuDialog/Option3"));
    EXPECT_EQ(scene.menu()->optionCount(), 0);
    EXPECT_FALSE(scene.flowchart()->hasExecutingBlocks());
}

}  // namespace
