#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/window/OffscreenRenderer.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::rgb;

// A screen, drawn off-screen into a PNG, and what must be seen in it. A region is a canvas rectangle
// (top-left x, y, width, height at 1080 x 1920).
struct Region {
    float x, y, w, h;
};
struct Expectation {
    enum Kind { Fills, HasInk } kind;
    Region region;
    engine::Color colour;
    std::string what;
};
struct SceneCase {
    std::string scene;
    std::string json;  // empty: the scene of that name from the shipped assets
    std::vector<Expectation> expect;
};

// Dark background, a red button with a white "Start" label, a gold title.
const char* kMenuScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Background", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#203040"}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [900, 200]},
      {"type": "Text", "text": "Starling Diaries", "color": "#FFD700", "fontSize": 80}]},
    {"name": "StartButton", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 160]},
      {"type": "Image", "color": "#E03020"},
      {"type": "Button"}], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Start", "color": "#FFFFFF", "fontSize": 56}]}]}]}]})";

std::vector<SceneCase> cases() {
    return {
        {"MenuScene",
         kMenuScene,
         {
             // The button spans x 340..740, y 1180..1340; its label sits in the middle.
             {Expectation::Fills, {345, 1185, 390, 30}, rgb(0xE0, 0x30, 0x20), "button image along its top"},
             {Expectation::Fills,
              {345, 1305, 390, 30},
              rgb(0xE0, 0x30, 0x20),
              "button image along its bottom"},
             {Expectation::HasInk, {340, 1180, 400, 160}, rgb(0xFF, 0xFF, 0xFF), "button label"},
             {Expectation::HasInk, {90, 260, 900, 200}, rgb(0xFF, 0xD7, 0x00), "title text"},
             {Expectation::Fills, {0, 0, 1080, 200}, rgb(0x20, 0x30, 0x40), "background"},
         }},
        // The shipped screens. Every case is also checked for being a real picture (not one flat colour).
        {"IntroScene",
         "",
         {
             // Tap to continue spans x 180..900, y 1490..1630.
             {Expectation::Fills,
              {185, 1495, 710, 20},
              rgb(0xE4, 0x6A, 0x9A),
              "tap-to-continue button image"},
             {Expectation::HasInk, {180, 1490, 720, 140}, rgb(0xFF, 0xFF, 0xFF), "tap-to-continue label"},
             {Expectation::HasInk, {90, 440, 900, 180}, rgb(0xFF, 0xFF, 0xFF), "the game's title"},
         }},
        {"ChapterSelectionScreen",
         "",
         {
             {Expectation::HasInk, {350, 160, 380, 110}, rgb(0xFF, 0xFF, 0xFF), "the list's heading"},
             // The first story button's thumbnail: its emblem and title are drawn in white.
             {Expectation::HasInk, {80, 300, 230, 220}, rgb(0xFF, 0xFF, 0xFF), "first story thumbnail"},
         }},
    };
}

class SceneScreenshotTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneScreenshotTest, ScreenshotShowsTheScene) {
    const SceneCase& c = GetParam();
    testing_support::TestEngine t;
    // The player accepted the story list's data-use popup in an earlier run, so it does not cover the list.
    t->store().setInt("askLocationPermission", 1);
    if (!c.json.empty()) {
        std::string name = c.scene, json = c.json;
        t->addSceneSource([name, json](const std::string& n) -> std::optional<std::string> {
            return n == name ? std::optional<std::string>(json) : std::nullopt;
        });
    }
    ASSERT_TRUE(t->loadSceneNow(c.scene)) << "scene " << c.scene << " does not load";
    t.frames(2);

    testing_support::TempDir dir;
    std::string file = dir.path() + "/shots/" + c.scene + ".png";
    std::string error;
    ASSERT_TRUE(app::OffscreenRenderer::capture(t.engine(), file, error)) << error;
    auto picture = testing_support::readPng(file);
    ASSERT_TRUE(picture) << "not a PNG: " << file;
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);
    EXPECT_GT(picture->distinctColours(), 3u) << "a flat picture";

    for (const auto& e : c.expect) {
        const Region& r = e.region;
        if (e.kind == Expectation::Fills) {
            EXPECT_GT(picture->share(r.x, r.y, r.w, r.h, e.colour), 0.97f) << e.what;
        } else {
            // Anti-aliased glyphs: the core of the strokes has the text's colour.
            EXPECT_GT(picture->count(r.x, r.y, r.w, r.h, e.colour, 0.1f), 200) << e.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneScreenshotTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.scene; });

TEST(SceneScreenshotFailureTest, UnwritablePathFailsWithTheReason) {
    testing_support::TestEngine t;
    std::string error;
    testing_support::TempDir dir;
    std::string blocker = dir.path() + "/file";
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    // A folder cannot be made where a file stands.
    EXPECT_FALSE(app::OffscreenRenderer::capture(t.engine(), blocker + "/shot.png", error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(app::OffscreenRenderer::capture(t.engine(), "", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
