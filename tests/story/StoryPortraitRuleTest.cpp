/*
 * Plays a two-line speech block in a small scene and checks which portrait the dialog shows and
 * how the story text shifts to fit it. The scene and the flowchart are built as JSON text. start()
 * stores the story number and skin colour, loads the scene and runs the block, which stops at the
 * first line. A tap plus one frame then brings the second line, which names no portrait.
 */
#include <gtest/gtest.h>

#include <string>

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/files/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/Flowchart.h"
#include "flow/SayDialog.h"
#include "state/GameConstants.h"
#include "tests/flow/FlowTestScene.h"
#include "tests/support/TestEngine.h"

namespace {
using state::GameConstants;

// A speech dialog whose portrait sits left of the story text, the heroine's record "You" and another
// speaker; the block speaks once with the portrait S2_Prop_Latte and once without one.
std::string portraitScene(const std::string& file) {
    // The file name is spliced between two raw strings. The portrait object starts inactive, so a
    // visible portrait in a test was switched on by a Say command.
    return R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "SayDialog", "components": [
          {"type": "SayDialog", "nameText": "Canvas/SayDialog/NameText", "storyText": "Canvas/SayDialog/StoryText",
           "characterImage": "Canvas/SayDialog/Portrait", "writingSpeed": 0, "fadeDuration": 0}],
         "children": [
          {"name": "NameText", "components": [{"type": "Text"}]},
          {"name": "StoryText", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [900, 300]},
                                               {"type": "Text"}]},
          {"name": "Portrait", "active": false, "components": [
            {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 200]}, {"type": "Image"}]}]}]},
      {"name": "Characters", "children": [
        {"name": "You", "components": [{"type": "Character", "nameText": "You"}]},
        {"name": "Mara", "components": [{"type": "Character", "nameText": "Mara"}]}]},
      {"name": "Story", "components": [{"type": "Flowchart", "file": ")" +
           file + R"("}]}]})";
}

// The speaker's name ends the object path, so "You" gives "Characters/You" and must match an
// object in portraitScene(). The second command leaves the portrait key out altogether.
std::string lines(const std::string& who) {
    return R"({"version": 1, "blocks": [{"name": "Main", "commands": [
        {"type": "Say", "storyText": "With", "character": "Characters/)" +
           who + R"(", "portrait": "S2_Prop_Latte"},
        {"type": "Say", "storyText": "Without", "character": "Characters/)" +
           who + R"("}]}]})";
}

// Visibility and sprite are kept apart because a hidden portrait can still hold its last sprite,
// as the story 2 row below expects.
struct Shown {
    bool visible;
    std::string sprite;  // "" for none
};

class StoryPortraitRuleTest : public ::testing::Test {
  protected:
    // The story number and skin go in before the block runs, since the expected portrait depends
    // on both. Repeated calls reuse the same file and scene names, so the table test relies on the
    // newest text being loaded. The ASSERT_ macros need a void function and leave just this one.
    void start(int story, const std::string& who, int skin) {
        GameConstants::currentStoryNumber.set(story);
        avatar::AvatarCustomizationConstants::setSkinColorSelected(skin);
        scene.addFile("flowcharts/test/Portrait.json", lines(who));
        scene.addScene("Portrait", portraitScene("flowcharts/test/Portrait.json"));
        ASSERT_TRUE(scene.game->loadSceneNow("Portrait"));
        ASSERT_TRUE(scene.flowchart()->executeBlock("Main"));
    }
    // The true argument lets the lookup find the portrait while it is inactive.
    engine::GameObject* portrait() { return scene.game->find("Canvas/SayDialog/Portrait", true); }
    engine::RectTransform* text() {
        return scene.game->find("Canvas/SayDialog/StoryText", true)->getComponent<engine::RectTransform>();
    }
    Shown shown() {
        auto* image = portrait()->getComponent<engine::Image>();
        return {portrait()->activeSelf(), image->sprite ? image->sprite->name : ""};
    }
    flow_test::FlowTestScene scene;
};

TEST_F(StoryPortraitRuleTest, TheHeroineShowsHerOwnPortraitFromStory12On) {
    struct Case {
        int story;
        const char* who;
        int skin;
        Shown with;
        Shown without;
    };
    // With story 13 and skin 6 the expected name is S13PhoneYou6: story number, then "PhoneYou",
    // then skin. It replaces the portrait named by the command and also appears on the line that
    // names none.
    const Case cases[] = {
        {2, "You", 3, {true, "S2_Prop_Latte"}, {false, "S2_Prop_Latte"}},   // before story 12: as given
        {12, "Mara", 3, {true, "S2_Prop_Latte"}, {true, "S2_Prop_Latte"}},  // not the heroine
        {12, "You", 3, {true, "S12PhoneYou3"}, {true, "S12PhoneYou3"}},     // her portrait by skin colour
        {13, "You", 6, {true, "S13PhoneYou6"}, {true, "S13PhoneYou6"}},     // without one: left shown
        {14, "You", 9, {true, ""}, {true, ""}},  // no built-in image, no pack file: shown empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("story ") + std::to_string(c.story) + " " + c.who);
        start(c.story, c.who, c.skin);
        Shown with = shown();
        EXPECT_EQ(with.visible, c.with.visible);
        EXPECT_EQ(with.sprite, c.with.sprite);
        scene.tap();
        scene.frames(1);
        Shown without = shown();
        EXPECT_EQ(without.visible, c.without.visible);
        EXPECT_EQ(without.sprite, c.without.sprite);
    }
}

TEST_F(StoryPortraitRuleTest, Story14ReadsTheHeroinesPortraitFromTheBackgroundFolder) {
    std::string folder = engine::Files::persistentDataPath() + "/allbackgrounds";
    ASSERT_TRUE(engine::Files::createDirectory(folder));
    auto png = engine::Files::readAll(testing_support::TestEngine::assetsDir() + "/images/S14PhoneYou2.png");
    ASSERT_TRUE(png);
    // The picture of skin 2 is stored under the name for skin 8, so the sprite name checked below
    // has to come from the requested portrait. The file must exist before start(), which already
    // shows the first line.
    ASSERT_TRUE(engine::Files::writeAll(folder + "/S14PhoneYou8.png", *png));
    start(14, "You", 8);
    auto* image = portrait()->getComponent<engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "S14PhoneYou8");
    ASSERT_NE(image->sprite->texture, nullptr);
    EXPECT_EQ(image->sprite->texture->width, 400);
    EXPECT_FLOAT_EQ(image->sprite->pivot.x, 0.5f);
}

TEST_F(StoryPortraitRuleTest, TheStoryTextMakesRoomForAShownPortraitAndGetsItBack) {
    start(3, "Mara", 1);
    // 900 - 200 = 700. With a centred pivot the right edge was 0 + 450, and it is still 100 + 350
    // = 450.
    EXPECT_FLOAT_EQ(text()->sizeDelta.x, 700) << "narrowed by the portrait's width";
    EXPECT_FLOAT_EQ(text()->anchoredPosition.x, 100) << "its right edge stays, the portrait is on the left";
    // Story 3 lies before story 12, so the line without a portrait hides the image and the text
    // gets its room back.
    scene.tap();
    scene.frames(1);
    EXPECT_FALSE(portrait()->activeSelf());
    EXPECT_FLOAT_EQ(text()->sizeDelta.x, 900) << "back to its starting width";
    EXPECT_FLOAT_EQ(text()->anchoredPosition.x, 0);
}

}  // namespace
