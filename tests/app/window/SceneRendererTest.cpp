/*
 * Draws small scenes off-screen and checks the colours of chosen pixels, covering filled images,
 * sprites, tints, control states, texts, input fields, dropdowns, alerts and output sizes. A test
 * builds its scene in code, calls render for a Picture and probes points whose place follows from
 * the layout: the canvas is 1080 x 1920 with its centre at (540, 960), elements are placed from
 * there with y upwards, and pixels count downwards. Open lists, pressed controls and the caret
 * come from a PresenterState given to render. Tests with several cases make a new engine for each,
 * so no object carries over.
 */
#include <gtest/gtest.h>

#include "app/window/PresenterState.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using testing_support::Picture;
using testing_support::render;
using testing_support::rgb;
using testing_support::UiBuilder;

// Also the colour of the screen where nothing is drawn, so a check for black means that the spot
// was left empty.
const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kWhite{1, 1, 1, 1};

struct Point {
    int x, y;
};

// The direction of the filling follows from the shape: a wide image fills from the left, a tall
// one from the bottom, and a square one as a ring, clockwise from the top.
TEST(SceneRendererTest, FilledImagesShowTheirShareAlongTheirShape) {
    struct Case {
        const char* what;
        engine::Vec2 size;
        float fill;
        std::vector<Point> shown, hidden;
    };
    // Every image is centred on the canvas (540, 960).
    std::vector<Case> cases = {
        {"bar half", {400, 100}, 0.5f, {{350, 960}, {530, 960}}, {{560, 960}, {730, 960}}},
        {"tall bar quarter from the bottom",
         {100, 400},
         0.25f,
         {{540, 1150}, {540, 1070}},
         {{540, 1040}, {540, 770}}},
        {"ring quarter: the top-right",
         {400, 400},
         0.25f,
         {{640, 860}, {700, 800}},
         {{440, 860}, {640, 1060}, {440, 1060}}},
        {"ring three quarters: all but the top-left",
         {400, 400},
         0.75f,
         {{640, 860}, {640, 1060}, {440, 1060}},
         {{440, 860}}},
        {"empty", {400, 100}, 0, {}, {{540, 960}, {350, 960}}},
        {"full ring", {400, 400}, 1, {{440, 860}, {640, 860}, {640, 1060}, {440, 1060}}, {}},
    };
    for (const auto& c : cases) {
        testing_support::TestEngine t;
        UiBuilder ui(t.engine());
        auto* img = ui.image(ui.add("Fill", {0, 0}, c.size), kGreen);
        img->type = engine::ImageType::Filled;
        // The half bar spans x 340..740 and is filled up to 540, so 530 is green and 560 is not.
        // The tall bar spans y 760..1160 and its lowest quarter starts at 1060, between the probes
        // at 1070 and 1040.
        img->fillAmount = c.fill;
        Picture p = render(t.engine());
        for (auto& s : c.shown)
            EXPECT_TRUE(p.near(s.x, s.y, kGreen)) << c.what << " at " << s.x << "," << s.y;
        for (auto& h : c.hidden)
            EXPECT_TRUE(p.near(h.x, h.y, kBlack)) << c.what << " at " << h.x << "," << h.y;
    }
}

// Both sprites lie on the same spot, so the colour at the centre tells which was drawn last. The
// layer decides first, then the order within the layer, and then the place in the scene.
TEST(SceneRendererTest, SpritesDrawBySortingLayerThenOrderWhateverTheirPlaceInTheScene) {
    struct Case {
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Color seen;  // the first sprite is red, the second blue; both cover the canvas centre
    };
    std::vector<Case> cases = {
        {"Layer_1_Top", 0, "Layer_5", 100, kRed},  // the front layer wins over any order
        {"Layer_12", 50, "Layer_11", 0, kBlue},
        {"Layer_3", 2, "Layer_3", 1, kRed},        // same layer: the higher order is in front
        {"Layer_3", 1, "Layer_3", 1, kBlue},       // a tie keeps scene order
        {"NoSuchLayer", 9, "Layer_12", 0, kBlue},  // an unknown layer draws with Default, the back
    };
    for (const auto& c : cases) {
        testing_support::TestEngine t;
        auto* stage = t->createObject("Stage");
        auto* a = t->createObject("A", stage)->addComponent<engine::SpriteRenderer>();
        // At 100 pixels a unit, 200 texture pixels are 2 units and cover 200 canvas pixels,
        // centred on the canvas because no position is set.
        a->sprite = testing_support::sprite(200, 200, kRed, kRed);
        a->sortingLayerName = c.firstLayer;
        a->sortingOrder = c.firstOrder;
        // Created after A under the same parent, so B comes later in scene order; that is why blue
        // wins the tie.
        auto* b = t->createObject("B", stage)->addComponent<engine::SpriteRenderer>();
        b->sprite = testing_support::sprite(200, 200, kBlue, kBlue);
        b->sortingLayerName = c.secondLayer;
        b->sortingOrder = c.secondOrder;
        Picture p = render(t.engine());
        EXPECT_TRUE(p.near(540, 960, c.seen))
            << c.firstLayer << "/" << c.firstOrder << " vs " << c.secondLayer << "/" << c.secondOrder;
    }
}

// Three ways of mirroring a sprite must look the same, and two of them together must cancel out,
// as the last case shows.
TEST(SceneRendererTest, SpritesSitAtTheirWorldPlaceAndMirror) {
    struct Case {
        const char* what;
        bool flipX;
        float rotationY;
        float scaleX;
        Color left;  // the texture is red on its left half, blue on its right half
    };
    std::vector<Case> cases = {
        {"plain", false, 0, 1, kRed},
        {"flipX", true, 0, 1, kBlue},
        {"turned about y", false, 180, 1, kBlue},
        {"negative x scale", false, 0, -1, kBlue},
        {"flipX and turned", true, 180, 1, kRed},
    };
    for (const auto& c : cases) {
        testing_support::TestEngine t;
        auto* o = t->createObject("Figure");
        o->localPosition = {1, -2, 0};  // one unit is 100 canvas pixels: centred at (640, 1160)
        o->localEulerAngles = {0, c.rotationY, 0};
        o->localScale = {c.scaleX, 1, 1};
        auto* r = o->addComponent<engine::SpriteRenderer>();
        // The two different halves make mirroring visible. The sprite covers x 540..740 and y
        // 1110..1210.
        r->sprite = testing_support::sprite(200, 100, kRed, kBlue);
        r->flipX = c.flipX;
        Picture p = render(t.engine());
        Color right = c.left == kRed ? kBlue : kRed;
        // The probes at x 560 and 720 lie 20 pixels inside the left and right edges; those at y
        // 1100 and x 520 lie just outside the top and left edges, so a sprite drawn too large is
        // noticed.
        EXPECT_TRUE(p.near(560, 1160, c.left)) << c.what;
        EXPECT_TRUE(p.near(720, 1160, right)) << c.what;
        EXPECT_TRUE(p.near(640, 1100, kBlack)) << c.what << ": 100 pixels high";
        EXPECT_TRUE(p.near(520, 1160, kBlack)) << c.what << ": 200 pixels wide";
    }
}

// Five images in one picture, each in its own area: tinted, mirrored, without a sprite, with
// unusable pixels, and fitted into a square.
TEST(SceneRendererTest, ImagesShowTheirPictureTintedOrAFlatColour) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    // The image colour multiplies the texture: red (1, 0, 0) times (0.5, 1, 1) gives (0.5, 0, 0),
    // while blue has no red to lose and stays as it is.
    auto* tinted = ui.image(ui.add("Tinted", {-300, 600}, {200, 100}), {0.5f, 1, 1, 1});
    tinted->sprite = testing_support::sprite(20, 10, kRed, kBlue);
    auto* mirrored = ui.add("Mirrored", {300, 600}, {200, 100});
    // The element is centred at (840, 360), so without mirroring the point at x 800 would be in
    // the red left half.
    mirrored->localScale = {-1, 1, 1};
    ui.image(mirrored, kWhite)->sprite = testing_support::sprite(20, 10, kRed, kBlue);
    ui.image(ui.add("Flat", {-300, 0}, {200, 100}), kGreen);
    auto* broken = ui.image(ui.add("Broken", {300, 0}, {200, 100}), {1, 1, 0, 1});
    broken->sprite = testing_support::sprite(20, 10, kRed, kBlue);
    // Damaged pixels, cut short (by erase: g++ 12 at -O3 reports a false overflow in a shrinking resize).
    auto& damaged = broken->sprite->texture->rgba;
    // A 20 x 10 texture needs 800 bytes, and 7 are left, less than two pixels. The renderer has to
    // notice this from the size and fall back to the image's own colour, yellow here.
    damaged.erase(damaged.begin() + 7, damaged.end());
    auto* fitted = ui.image(ui.add("Fitted", {0, -500}, {400, 400}), kWhite);
    fitted->sprite = testing_support::sprite(40, 20, kRed, kRed);
    // The square covers y 1260..1660. At full width, a 2:1 picture is 200 high and sits in the
    // middle at y 1360..1560, which leaves y 1300 black.
    fitted->preserveAspect = true;
    // Cleared just before drawing, so the message found later must come from this picture.
    engine::Log::clear();

    Picture p = render(t.engine());
    EXPECT_TRUE(p.near(200, 360, {0.5f, 0, 0, 1})) << "red half tinted";
    EXPECT_TRUE(p.near(280, 360, kBlue)) << "blue half under a tint without red";
    EXPECT_TRUE(p.near(800, 360, kBlue)) << "a negative x scale mirrors";
    EXPECT_TRUE(p.near(880, 360, kRed));
    EXPECT_TRUE(p.near(240, 960, kGreen)) << "no sprite: the image colour";
    EXPECT_TRUE(p.near(840, 960, {1, 1, 0, 1})) << "unusable pixels: the image colour";
    EXPECT_TRUE(engine::Log::contains("cannot be shown"));
    EXPECT_TRUE(p.near(540, 1460, kRed)) << "a 2:1 picture keeps its shape in a square";
    EXPECT_TRUE(p.near(540, 1300, kBlack));
}

// Three equal white buttons differ in state alone, so each difference in colour comes from the
// state.
TEST(SceneRendererTest, ControlImagesShowPressedAndDisabledStates) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    auto* normal = ui.add("Normal", {-300, 0}, {200, 200});
    ui.image(normal, kWhite);
    normal->addComponent<engine::Button>();
    auto* pressed = ui.add("Pressed", {0, 0}, {200, 200});
    ui.image(pressed, kWhite);
    pressed->addComponent<engine::Button>();
    auto* disabled = ui.add("Disabled", {300, 0}, {200, 200});
    ui.image(disabled, kWhite);
    disabled->addComponent<engine::Button>()->interactable = false;
    app::PresenterState state;
    // Holding down is not stored in the scene; it reaches the renderer through the state, and the
    // button named here alone may darken.
    state.pressed = pressed;

    Picture p = render(t.engine(), state);
    EXPECT_TRUE(p.near(240, 960, kWhite));
    EXPECT_TRUE(p.near(540, 960, {0.784f, 0.784f, 0.784f, 1})) << "pressed darkens";
    // 0.39 is about half of 0.784: the same darker grey at half opacity over the black background.
    EXPECT_TRUE(p.near(840, 960, {0.39f, 0.39f, 0.39f, 1})) << "disabled darkens and fades over black";
}

// Runs for both states and compares each probe with the state itself, so a mark that is missing
// when on and one that stays when off are both caught.
TEST(SceneRendererTest, TogglesShowWhetherTheyAreOn) {
    for (bool on : {false, true}) {
        testing_support::TestEngine t;
        UiBuilder ui(t.engine());
        // Without a checkmark of its own, a toggle gets a check box at its left end.
        auto* plain = ui.add("Plain", {0, 300}, {400, 80});
        plain->addComponent<engine::Toggle>()->setIsOnWithoutNotify(on);
        // With a "Checkmark" object, that object shows only while the toggle is on.
        auto* styled = ui.add("Styled", {0, -300}, {400, 80});
        styled->addComponent<engine::Toggle>()->setIsOnWithoutNotify(on);
        // The mark lies two levels below the toggle, inside "Background", and so has to be found
        // deeper than among the direct children. Both stretch over the whole toggle, which puts
        // green at (540, 1260).
        ui.image(ui.fill("Checkmark", ui.fill("Background", styled)), kGreen);

        Picture p = render(t.engine());
        // The built-in box: x 348..406, y 631..689 inside a dark border: white, or the accent colour when on.
        EXPECT_EQ(p.near(355, 638, kWhite), !on);
        // The point lies near the top-left corner of the box but within its border, so it shows
        // the filling of the box.
        EXPECT_EQ(p.near(355, 638, {0.22f, 0.52f, 0.93f, 1}), on);
        EXPECT_EQ(p.near(540, 1260, kGreen), on);
    }
}

// Letter shapes are not compared; the test counts light pixels in parts of each rectangle where
// ink must or must not be. The wide tolerance of 0.2 takes in slightly darker pixels at the edges
// of letters.
TEST(SceneRendererTest, TextsAlignAndWrapInTheirRectangles) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    ui.text(ui.add("Left", {0, 700}, {800, 100}), "Left", kWhite, 50, engine::TextAlignment::Left);
    ui.text(ui.add("Right", {0, 500}, {800, 100}), "Right", kWhite, 50, engine::TextAlignment::Right);
    ui.text(ui.add("Wrapped", {0, 0}, {300, 500}), "one two three four five six seven eight", kWhite, 50,
            engine::TextAlignment::Center);
    ui.text(ui.add("Cyrillic", {0, -500}, {800, 100}), "Привет", kWhite, 50);

    Picture p = render(t.engine());
    // Left: the rectangle spans x 140..940, y 210..310.
    EXPECT_GT(p.count(140, 210, 200, 100, kWhite, 0.2f), 50);
    // The right half of the rectangle must be empty, which a centred or right-aligned text would
    // not leave.
    EXPECT_EQ(p.count(540, 210, 400, 100, kWhite, 0.2f), 0);
    // Right: y 410..510.
    EXPECT_GT(p.count(740, 410, 200, 100, kWhite, 0.2f), 50);
    EXPECT_EQ(p.count(140, 410, 400, 100, kWhite, 0.2f), 0);
    // Wrapped: x 390..690, y 710..1210; one line of 50-pixel letters has ink in under 60 pixel rows.
    int rowsWithInk = 0;
    // Counts the pixel rows that hold any ink at all. With fewer than 60 to a line, a total above
    // 120 cannot come from two lines.
    for (int y = 710; y < 1210; ++y)
        if (p.count(390, static_cast<float>(y), 300, 1, kWhite, 0.2f) > 0) ++rowsWithInk;
    EXPECT_GT(rowsWithInk, 120) << "more than two lines";
    // The strips begin 5 pixels outside the rectangle on either side and run to the edge of the
    // canvas: 0..385 here and 695..1080 below.
    EXPECT_EQ(p.count(0, 710, 385, 500, kWhite, 0.2f), 0) << "nothing beyond the left edge";
    EXPECT_EQ(p.count(695, 710, 385, 500, kWhite, 0.2f), 0) << "nothing beyond the right edge";
    EXPECT_GT(p.count(140, 1410, 800, 100, kWhite, 0.2f), 50) << "Cyrillic letters";
}

// Two fields are drawn together, one with a value and one empty with a placeholder. The first is
// then drawn twice more as the field being edited, with the caret shown and hidden.
TEST(SceneRendererTest, InputFieldsShowTextOrPlaceholderAndTheCaretWhileEdited) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    auto* named = ui.add("Named", {0, 300}, {800, 100});
    auto* field = named->addComponent<engine::InputField>();
    field->setText("Anna");
    // The child's own string differs from the field's value on purpose and is longer, so showing
    // the wrong one would put ink to the right of x 400.
    ui.text(ui.fill("Text", named), "stale label", kWhite, 40, engine::TextAlignment::Left);
    auto* empty = ui.add("Empty", {0, -300}, {800, 100});
    ui.image(empty, kWhite);
    empty->addComponent<engine::InputField>()->placeholder = "Your name";

    // Named: x 140..940, y 610..710; its child Text styles the field text but shows the field's value.
    Picture shown = render(t.engine());
    // The ink of the text alone is the measure for the two later pictures, which differ from this
    // one in nothing but the state.
    int inkWithoutCaret = shown.count(140, 610, 800, 100, kWhite, 0.2f);
    EXPECT_GT(inkWithoutCaret, 50);
    EXPECT_EQ(shown.count(400, 610, 540, 100, kWhite, 0.2f), 0)
        << "\"Anna\" is short; \"stale label\" is not shown";
    // Empty: x 140..940, y 1210..1310; the placeholder in half-transparent dark grey over white.
    EXPECT_GT(shown.count(150, 1210, 400, 100, {0.55f, 0.55f, 0.55f, 1}, 0.08f), 50);

    app::PresenterState editing;
    editing.editing = field;
    // The field being edited and the visibility of the caret are separate, so blinking needs no
    // change to the field or the scene.
    editing.caretVisible = true;
    Picture caret = render(t.engine(), editing);
    EXPECT_GT(caret.count(140, 610, 800, 100, kWhite, 0.2f), inkWithoutCaret + 40)
        << "the caret after the text";
    editing.caretVisible = false;
    // The count must be exactly the first one: with the caret off, being edited adds no light
    // pixels of its own.
    EXPECT_EQ(render(t.engine(), editing).count(140, 610, 800, 100, kWhite, 0.2f), inkWithoutCaret)
        << "caret blinked off";
}

// The list exists only in the picture: the scene stays as it is, and opening is nothing but a
// pointer in the state.
TEST(SceneRendererTest, OpenDropdownListsItsOptionsBelowIt) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    auto* o = ui.add("Language", {0, 0}, {600, 100});
    ui.image(o, {0.3f, 0.3f, 0.3f, 1});
    auto* d = o->addComponent<engine::Dropdown>();
    d->options = {"English", "Русский", "Deutsch"};
    // The middle option is selected, so its marking can be told from the plain rows above and
    // below it.
    d->setValue(1);
    app::PresenterState state;
    state.openDropdown = d;

    // Drawn first without the state, to show that the place of the first row is empty while the
    // list is closed.
    Picture closed = render(t.engine());
    EXPECT_TRUE(closed.near(300, 1050, kBlack));
    Picture open = render(t.engine(), state);
    // The dropdown spans y 910..1010; rows of 100 follow: 1010..1110, 1110..1210 (selected), 1210..1310.
    // The dropdown spans x 240..840.
    EXPECT_TRUE(open.near(800, 1050, kWhite));
    EXPECT_TRUE(open.near(800, 1150, {0.85f, 0.9f, 1, 1})) << "the selected option is marked";
    EXPECT_TRUE(open.near(800, 1250, kWhite));
    // Looks for dark letters in the left part of the third row, so the last option is written out
    // as well and not only given a background.
    EXPECT_GT(open.count(260, 1210, 400, 100, {0.1f, 0.1f, 0.1f, 1}, 0.15f), 30) << "option text";
    // The list ends at y 1310 after three rows, so 1350 must be black again; a fourth row would
    // show here.
    EXPECT_TRUE(open.near(800, 1350, kBlack));
}

TEST(SceneRendererTest, OpenAlertIsDrawnAsAModalDialog) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    // A white screen makes the dimming measurable: 0.45 is what remains of white under black at
    // 55% opacity.
    ui.image(ui.fill("Background"), kWhite);
    engine::NativeAlerts::show("NO INTERNET CONNECTION", "Please check your connection.");

    Picture p = render(t.engine());
    EXPECT_TRUE(p.near(50, 100, {0.45f, 0.45f, 0.45f, 1})) << "the screen behind is dimmed";
    // This point lies to the left of the title, so it shows the box itself and no letters.
    EXPECT_TRUE(p.near(130, 700, kWhite)) << "the dialog box";
    EXPECT_GT(p.count(150, 700, 780, 100, {0.05f, 0.05f, 0.05f, 1}, 0.1f), 100) << "title";
    EXPECT_GT(p.count(110, 1120, 860, 140, {0.22f, 0.52f, 0.93f, 1}, 0.1f), 50) << "the OK button";
    // Drawing again after dismissing shows that neither the box nor the dimming stays behind.
    engine::NativeAlerts::dismissTop();
    EXPECT_TRUE(render(t.engine()).near(50, 100, kWhite));
}

// The canvas keeps its shape in an output of another shape; the scale is the smaller of the two
// ratios and the rest stays black.
TEST(SceneRendererTest, OtherOutputSizesLetterboxTheCanvas) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    ui.image(ui.fill("Background"), kRed);
    // 1000 x 1000: the canvas is 562.5 wide, from x 218.75 to 781.25.
    Picture p = render(t.engine(), {}, 1000, 1000);
    // The scale is 1000 / 1920, and 1080 times that is 562.5. The probes at x 225 and 210 lie on
    // either side of the left edge at 218.75, and 790 lies beyond the right edge at 781.25; y 10
    // shows that the full height is used.
    EXPECT_TRUE(p.near(500, 500, kRed));
    EXPECT_TRUE(p.near(225, 10, kRed));
    EXPECT_TRUE(p.near(210, 500, kBlack));
    EXPECT_TRUE(p.near(790, 500, kBlack));
}

// Covers three reasons for not drawing: an inactive parent, a disabled component on an active
// object, and an object already marked for destruction.
TEST(SceneRendererTest, InactiveAndDisabledPartsAreNotDrawn) {
    testing_support::TestEngine t;
    UiBuilder ui(t.engine());
    auto* hidden = ui.add("Hidden", {-300, 0}, {200, 200});
    ui.image(ui.fill("Child", hidden), kRed);
    // The image is on the child, which is active itself; it has to vanish because its parent is
    // inactive.
    hidden->setActive(false);
    ui.image(ui.add("Off", {0, 0}, {200, 200}), kRed)->setEnabled(false);
    auto* gone = ui.add("Gone", {300, 0}, {200, 200});
    ui.image(gone, kRed);
    // No frame runs before the drawing, so the object still exists then and the renderer must
    // leave it out by its pending state.
    t->destroy(gone);  // pending until the end of the frame
    Picture p = render(t.engine());
    // Counts over the whole canvas and not just at the three places, so red drawn anywhere fails
    // the test.
    EXPECT_EQ(p.count(0, 0, 1080, 1920, kRed), 0);
}

}  // namespace
