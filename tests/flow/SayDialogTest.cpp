/*
 * Plays small JSON stories in a test scene and checks what the dialog shows, when it waits and
 * when the block moves on. A typical test loads a story, runs its Main block, then steps frames
 * and taps by hand, so timing is counted in frames. A TestRecord command placed after a Say writes
 * its label to the shared journal, so an empty journal means the block is still held at the line.
 * The tap filter is static and outlives a scene, so the test that sets it must also take it off.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"
#include "flow/SayDialog.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using flow_test::journal;
using Strings = std::vector<std::string>;

// Removes the game's tap filter when the test ends.
struct TapFilterGuard {
    // The filter set in the test captures a local by reference. Left in place, it would reach into
    // a dead stack frame from the next test that taps.
    ~TapFilterGuard() { flow::SayDialog::setTapFilter(nullptr); }
};

// Pastes both arguments into the JSON unescaped. The commands go in as a bare comma-separated
// list, because the brackets are added here, while the variables must be a whole array with its
// own brackets.
std::string story(const std::string& commands, const std::string& variables = "[]") {
    return R"({"version": 1, "variables": )" + variables + R"(, "blocks": [{"name": "Main", "commands": [)" +
           commands + R"(]}]})";
}

TEST(SayDialogTest, WritesAtItsSpeedThenWaitsForATapBeforeTheBlockGoesOn) {
    flow_test::FlowTestScene scene;
    scene.loadStory(story(R"({"type": "Say", "storyText": "Hello", "character": "Characters/Emma"},
                             {"type": "TestRecord", "label": "next"})"),
                    "FlowTest", 60);  // one character per frame
    scene.frames(1);
    scene.flowchart()->executeBlock("Main");
    EXPECT_EQ(scene.storyText(), "");
    scene.frames(2);
    EXPECT_EQ(scene.storyText(), "He");
    // Two frames have written "He"; five more make seven, past the five letters of "Hello", so the
    // line is complete and only the click is missing.
    scene.frames(5);
    EXPECT_EQ(scene.storyText(), "Hello");
    EXPECT_TRUE(scene.sayDialog()->isWaitingForClick());
    EXPECT_EQ(scene.text("Canvas/SayDialog/NameText")->text, "Emma");
    EXPECT_EQ(scene.text("Canvas/SayDialog/NameText")->color, (engine::Color{1, 0, 0, 1}));
    scene.frames(10);
    EXPECT_TRUE(journal().empty()) << "waits for the click";
    EXPECT_TRUE(scene.tap());
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"next"}));
    // The tap's result tells whether something took it. With the block finished, no line is left
    // to do so.
    EXPECT_FALSE(scene.tap()) << "nothing left to advance";
}

TEST(SayDialogTest, ATapWhileWritingShowsTheWholeLineAndTheNextTapGoesOn) {
    flow_test::FlowTestScene scene;
    scene.loadStory(
        story(R"({"type": "Say", "storyText": "A long line"}, {"type": "TestRecord", "label": "next"})"),
        "FlowTest", 60);
    scene.flowchart()->executeBlock("Main");
    // Two of the eleven characters are written by now, so the first tap falls in the middle of the
    // writing.
    scene.frames(2);
    EXPECT_TRUE(scene.tap());
    EXPECT_EQ(scene.storyText(), "A long line");
    // Gives the block a frame in which it could wrongly go on. The first tap may only complete the
    // text; leaving the line takes a second one.
    scene.frames(1);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(scene.click("Canvas/SayDialog")) << "the dialog's panel is a button";
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"next"}));
}

TEST(SayDialogTest, ExtendPreviousAppendsAndALineWithoutClickGoesOnWhenWritten) {
    flow_test::FlowTestScene scene;
    scene.loadStory(
        story(R"({"type": "Say", "storyText": "Hello", "waitForClick": false, "fadeWhenDone": false},
                             {"type": "Say", "storyText": " {$name}!", "extendPrevious": true, "waitForClick": false},
                             {"type": "TestRecord", "label": "next"})",
              R"([{"name": "name", "type": "string", "value": "Anna"}])"),
        "FlowTest", 60);
    scene.flowchart()->executeBlock("Main");
    // "Hello" takes five characters and " Anna!" six, counted after the variable is replaced.
    // Twelve frames cover these eleven with one to spare, and no tap is needed.
    scene.frames(12);
    EXPECT_EQ(scene.storyText(), "Hello Anna!");
    EXPECT_EQ(journal(), (Strings{"next"}));
}

TEST(SayDialogTest, TheGamesTapFilterBlocksTapsButNotSubmit) {
    TapFilterGuard guard;
    bool paused = true;
    // Returning true blocks taps. Since paused is captured by reference, changing it later lifts
    // the block without setting the filter again.
    flow::SayDialog::setTapFilter([&] { return paused; });
    flow_test::FlowTestScene scene;
    scene.loadStory(story(R"({"type": "Say", "storyText": "Hi"}, {"type": "TestRecord", "label": "next"},
                             {"type": "Say", "storyText": "Again"}, {"type": "TestRecord", "label": "last"})"));
    scene.flowchart()->executeBlock("Main");
    EXPECT_FALSE(scene.tap());
    // The click's own result is not checked; what counts is that the journal stays empty
    // afterwards.
    scene.click("Canvas/SayDialog");
    scene.frames(2);
    EXPECT_TRUE(journal().empty()) << "neither a tap nor a click on the panel advances while filtered";
    EXPECT_TRUE(scene.sayDialog()->isWaitingForClick());
    // Called while paused is still true, so it is submit itself that gets past the filter and lets
    // the block reach "next".
    EXPECT_TRUE(scene.sayDialog()->submit());
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"next"}));
    paused = false;
    EXPECT_TRUE(scene.tap());
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"next", "last"}));
}

TEST(SayDialogTest, FadesOutWhenDoneUnlessAnotherLineFollows) {
    flow_test::FlowTestScene scene;
    scene.loadStory(story(R"({"type": "Say", "storyText": "One"}, {"type": "Say", "storyText": "Two"})"));
    // Passing true also finds inactive objects. The pointer is kept so that the dialog can still
    // be checked once it is hidden.
    engine::GameObject* dialog = scene.game->find("Canvas/SayDialog", true);
    scene.flowchart()->executeBlock("Main");
    scene.tap();
    // Forty frames are as many as the complete fade gets below (10 + 30). Had the first line's
    // fade run on, the dialog would be inactive by now.
    scene.frames(40);
    EXPECT_TRUE(dialog->activeSelf()) << "the next line shows the dialog again";
    EXPECT_EQ(scene.storyText(), "Two");
    scene.tap();
    // Ten frames land inside the fade: the alpha has dropped but the object must stay active until
    // the fade ends.
    scene.frames(10);
    EXPECT_LT(scene.sayDialog()->alpha(), 1.0f);
    EXPECT_TRUE(dialog->activeSelf());
    scene.frames(30);
    EXPECT_FALSE(dialog->activeSelf()) << "faded out after the last line";
}

TEST(SayDialogTest, PortraitShowsWhenGivenAndHidesWithout) {
    // The source must be registered before the line asks for its portrait. The returned id is kept
    // because removal needs it, and the source would otherwise stay registered for later tests.
    int source =
        engine::Resources::addSpriteSource([](const std::string& name) -> std::shared_ptr<engine::Sprite> {
            if (name != "EmmaHappy") return nullptr;
            auto s = std::make_shared<engine::Sprite>();
            s->name = name;
            return s;
        });
    {
        // The inner block destroys the scene before the sprite source is removed.
        flow_test::FlowTestScene scene;
        scene.loadStory(story(
            R"({"type": "Say", "storyText": "Hi", "character": "Characters/Emma", "portrait": "EmmaHappy"},
                                 {"type": "Say", "storyText": "Bye", "character": "Characters/Emma"})"));
        engine::GameObject* portrait = scene.game->find("Canvas/SayDialog/Portrait", true);
        scene.flowchart()->executeBlock("Main");
        EXPECT_TRUE(portrait->activeSelf());
        ASSERT_NE(portrait->getComponent<engine::Image>()->sprite, nullptr);
        EXPECT_EQ(portrait->getComponent<engine::Image>()->sprite->name, "EmmaHappy");
        scene.tap();
        scene.frames(1);
        // The second line has the same character but names no portrait, so the picture of the
        // first line must not linger.
        EXPECT_FALSE(portrait->activeSelf());
    }
    engine::Resources::removeSpriteSource(source);
}

TEST(SayDialogTest, ACharactersOwnDialogAndTheCommandsDialogAreUsed) {
    flow_test::FlowTestScene scene;
    // Two sibling objects joined by a comma, not an array, since they are inserted into the
    // scene's own object list. Caller points to Phone as its dialog.
    std::string second = R"({"name": "Phone", "components": [
        {"type": "SayDialog", "storyText": "Phone/Text", "writingSpeed": 0}],
      "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Caller", "components": [{"type": "Character", "nameText": "Caller", "setSayDialog": "Phone"}]})";
    scene.addFile(
        "flowcharts/test/own.json",
        story(
            R"({"type": "Say", "storyText": "Ring", "character": "Caller", "waitForClick": false, "fadeWhenDone": false},
                           {"type": "Say", "storyText": "Back", "setSayDialog": "Canvas/SayDialog", "waitForClick": false})"));
    scene.addScene("Own", flow_test::FlowTestScene::standardScene("flowcharts/test/own.json", second));
    ASSERT_TRUE(scene.game->loadSceneNow("Own"));
    // No frames are stepped: neither line waits for a click and both texts are written at once, so
    // the whole block finishes within this call. The first line reaches Phone through its
    // character, the second names its dialog directly, and the last one used remains the active
    // dialog.
    scene.flowchart()->executeBlock("Main");
    EXPECT_EQ(scene.text("Phone/Text")->text, "Ring");
    EXPECT_EQ(scene.storyText(), "Back");
    EXPECT_EQ(flow::SayDialog::activeSayDialog(), scene.sayDialog());
}

TEST(SayDialogTest, ALineLimitedToOneShowingIsSkippedTheSecondTime) {
    flow_test::FlowTestScene scene;
    scene.loadStory(story(R"({"type": "Say", "storyText": "Once", "showAlways": false, "showCount": 1},
                             {"type": "TestRecord", "label": "next"})"));
    flow::Flowchart* fc = scene.flowchart();
    fc->executeBlock("Main");
    EXPECT_TRUE(journal().empty());
    scene.tap();
    scene.frames(1);
    // Drops the first run's "next", so that the check below sees only what the second run records.
    journal().clear();
    fc->executeBlock("Main");
    // The one showing is used up, so the Say passes straight on and "next" is recorded without a
    // tap or a frame.
    EXPECT_EQ(journal(), (Strings{"next"})) << "the line is not shown again";
    // Gives the line its showing back: on the third run it holds the block again, which is why the
    // journal stays empty.
    fc->reset(true, false);
    journal().clear();
    fc->executeBlock("Main");
    EXPECT_TRUE(journal().empty()) << "shown again after a reset";
}

TEST(SayDialogTest, CustomTagsAreAppliedBeforeVariables) {
    flow_test::FlowTestScene scene;
    scene.addFile("flowcharts/test/tags.json",
                  story(R"({"type": "Say", "storyText": "[b]{$name}[/b]", "waitForClick": false})",
                        R"([{"name": "name", "type": "string", "value": "Anna"}])"));
    // The tag pair is a component in the scene rather than part of the story, so this test needs a
    // scene of its own.
    scene.addScene("Tags",
                   flow_test::FlowTestScene::standardScene(
                       "flowcharts/test/tags.json",
                       R"({"name": "Bold", "components": [{"type": "CustomTag", "tagStartSymbol": "[b]",
                                   "tagEndSymbol": "[/b]", "replaceTagStartWith": "<b>", "replaceTagEndWith": "</b>"}]})"));
    ASSERT_TRUE(scene.game->loadSceneNow("Tags"));
    scene.flowchart()->executeBlock("Main");
    EXPECT_EQ(scene.storyText(), "<b>Anna</b>");
}

TEST(SayDialogTest, StoppingTheBlockStopsTheLine) {
    flow_test::FlowTestScene scene;
    scene.loadStory(
        story(R"({"type": "Say", "storyText": "Wait"}, {"type": "TestRecord", "label": "next"})"));
    scene.flowchart()->executeBlock("Main");
    // Makes sure the line is really in progress; otherwise the checks after the stop would prove
    // nothing.
    ASSERT_TRUE(scene.sayDialog()->isBusy());
    scene.flowchart()->stopAllBlocks();
    EXPECT_FALSE(scene.sayDialog()->isBusy());
    EXPECT_FALSE(scene.tap());
    // Stopping must not count as finishing the line: even with another frame, the following
    // command does not run.
    scene.frames(1);
    EXPECT_TRUE(journal().empty());
}

TEST(SayDialogTest, ActiveCharactersFollowTheirObjects) {
    flow_test::FlowTestScene scene;
    // A block without commands is enough, since only the characters placed in the scene matter
    // here.
    scene.loadStory(story(""));
    const auto& active = flow::Character::activeCharacters();
    // An assertion that ends the test, because the next lines read element 0.
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->displayName(), "Emma");
    EXPECT_EQ(active[0]->characterPositionInScene, -1);
    scene.game->find("Characters/Emma")->setActive(false);
    // The list is asked for again with no frame in between, so deactivating the object must take
    // effect at once.
    EXPECT_TRUE(flow::Character::activeCharacters().empty());
}

}  // namespace
