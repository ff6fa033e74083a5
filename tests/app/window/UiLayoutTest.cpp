/*
 * Compares computed layout rectangles with values worked out by hand, without opening a window.
 * The tests build objects in a test engine, set their transforms and ask UiLayout for the geometry
 * again after each change. RectTransform positions count y upwards, while canvas bounds start at
 * the top left of a 1080 x 1920 canvas and count y downwards.
 */
#include <gtest/gtest.h>

#include "app/window/UiLayout.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using app::Rect;
using app::UiLayout;

void expectBounds(const Rect& found, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(found.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(found.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(found.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(found.h, expected.h, 0.01f) << what;
}

TEST(UiLayoutTest, RectTransformsPlaceElementsInTheParentRectangle) {
    struct Case {
        const char* what;
        engine::Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect canvas;  // expected bounds on the canvas: top-left x, y, width, height
    };
    // With both anchors at one point, the pivot lands at the anchor plus the position. For "moved
    // up and right" that is x 540 + 100 = 640 and y 960 - 200 = 760; taking off half of 100 x 50
    // gives 590, 735. With separated anchors the size is added to the span between them, so -100
    // on 1080 leaves 980.
    std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"moved up and right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 200},
         {100, 50},
         {590, 735, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         {20, 30, 200, 100}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {0, 1760, 1080, 150}},
        {"right pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {300, 100}, {780, 910, 300, 100}},
    };
    for (const auto& c : cases) {
        testing_support::TestEngine t;
        testing_support::UiBuilder ui(t.engine());
        auto* o = ui.add("E", c.position, c.size);
        auto* rt = o->getComponent<engine::RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        expectBounds(UiLayout::of(*o).canvasBounds(), c.canvas, c.what);
    }
}

TEST(UiLayoutTest, ChildrenFollowTheirParentsScaleRotationAndRectangle) {
    testing_support::TestEngine t;
    testing_support::UiBuilder ui(t.engine());
    auto* panel = ui.add("Panel", {0, 0}, {400, 200});
    auto* corner = ui.add("Corner", {0, 0}, {100, 100}, panel);
    auto* rt = corner->getComponent<engine::RectTransform>();
    // Anchor and pivot at the top right pin the child to the panel's corner at 740, 860, so its
    // left edge is at 740 - 100 = 640.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    auto* plain = t->createObject("NoRectTransform", panel);
    auto* inner = ui.add("Inner", {10, 0}, {50, 50}, plain);

    expectBounds(UiLayout::of(*corner).canvasBounds(), {640, 860, 100, 100},
                 "in the parent's top-right corner");
    expectBounds(UiLayout::of(*plain).canvasBounds(), {340, 860, 400, 200},
                 "no RectTransform: the parent's rectangle");
    expectBounds(UiLayout::of(*inner).canvasBounds(), {525, 935, 50, 50},
                 "placed against the inherited rectangle");

    panel->localScale = {0.5f, 0.5f, 1};
    expectBounds(UiLayout::of(*panel).canvasBounds(), {440, 910, 200, 100}, "scaled about its pivot");
    expectBounds(UiLayout::of(*corner).canvasBounds(), {590, 910, 50, 50}, "children scale with it");
    panel->localScale = {1, 1, 1};

    panel->localEulerAngles = {0, 0, 90};
    expectBounds(UiLayout::of(*panel).canvasBounds(), {440, 760, 200, 400}, "a quarter turn");
    // Corner 0 is the element's own top left, even after a turn. It starts 100 right of and 100
    // above the panel's pivot; the counter-clockwise quarter turn takes it to 100 left and 100
    // above, which is 440, 860.
    auto c = UiLayout::of(*corner).corners();
    EXPECT_NEAR(c[0].x, 440, 0.01f) << "the corner turns with its parent to the top-left";
    EXPECT_NEAR(c[0].y, 760 + 100, 0.01f);

    // Half a turn about y negates the x offsets from the pivot: 100 becomes -100 (x 440) and 200
    // becomes -200 (x 340).
    panel->localEulerAngles = {0, 180, 0};
    auto m = UiLayout::of(*corner).corners();
    EXPECT_NEAR(m[0].x, 440, 0.01f) << "mirrored: the top-left corner is on the right side of the pivot";
    EXPECT_NEAR(m[1].x, 340, 0.01f);
}

TEST(UiLayoutTest, RootsCoverTheCanvasAndDegenerateFramesCatchNothing) {
    testing_support::TestEngine t;
    auto* root = t->createObject("Canvas");
    auto* rt = root->addComponent<engine::RectTransform>();
    rt->sizeDelta = {10, 10};
    expectBounds(UiLayout::of(*root).canvasBounds(), {0, 0, 1080, 1920}, "a root is a canvas");

    testing_support::UiBuilder ui(t.engine());
    auto* zero = ui.add("Zero", {0, 0}, {100, 100});
    zero->localScale = {0, 1, 1};
    EXPECT_TRUE(UiLayout::of(*zero).degenerate());
    // The point is the canvas centre, where the element's pivot sits, so the miss comes from the
    // collapsed width and not from the position.
    EXPECT_FALSE(UiLayout::of(*zero).contains({540, 960}));
    auto* negative = ui.add("Negative", {0, 0}, {-100, 100});
    EXPECT_TRUE(UiLayout::of(*negative).degenerate());
    auto* broken = ui.add("Broken", {std::nanf(""), 0}, {100, 100});
    EXPECT_TRUE(UiLayout::of(*broken).degenerate());
}

TEST(UiLayoutTest, FitScalesTheCanvasIntoTheOutputAndCentresIt) {
    struct Case {
        float w, h;
        float scale, ox, oy;
    };
    // The smaller of the two ratios is the scale, and the space left over is halved. For 1920 x
    // 1080 the scale is 1080 / 1920 = 0.5625, the canvas becomes 607.5 wide, and (1920 - 607.5) /
    // 2 = 656.25.
    for (const auto& c : std::vector<Case>{{1080, 1920, 1, 0, 0},
                                           {540, 960, 0.5f, 0, 0},
                                           {1920, 1080, 0.5625f, 656.25f, 0},
                                           {1080, 2400, 1, 0, 240}}) {
        auto a = UiLayout::fit(c.w, c.h);
        EXPECT_NEAR(a.a, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(a.d, c.scale, 1e-4f);
        EXPECT_NEAR(a.tx, c.ox, 0.01f);
        EXPECT_NEAR(a.ty, c.oy, 0.01f);
    }
}

TEST(UiLayoutTest, DropdownRowsHangBelowOrAboveNearTheBottom) {
    auto high = UiLayout::canvasRect(100, 200, 600, 100);
    expectBounds(UiLayout::dropdownRow(high, 0, 3).canvasBounds(), {100, 300, 600, 100}, "first row below");
    expectBounds(UiLayout::dropdownRow(high, 2, 3).canvasBounds(), {100, 500, 600, 100}, "third row below");
    // Three rows below 1850 would end at 2150, past the canvas height of 1920. The list therefore
    // ends at the field's top, and row 0 is still the uppermost: 1750 - 300 = 1450.
    auto low = UiLayout::canvasRect(100, 1750, 600, 100);
    expectBounds(UiLayout::dropdownRow(low, 0, 3).canvasBounds(), {100, 1450, 600, 100},
                 "no room below: above it");
}

}  // namespace
