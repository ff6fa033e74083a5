/*
 * Checks that the list of drawing items built from an engine's scene is a faithful summary of what
 * the screen looks like. Each test sets up a scene in its own TestEngine, builds a DisplayList
 * from it and compares either the hash of the whole list or single items in it. The hash has to
 * stay equal while nothing visible changes and differ as soon as something does, so a base value
 * is taken first and later builds are compared with it. Taps go through an InputRouter, and what
 * is being pressed is passed in a PresenterState beside the engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/window/DisplayList.h"
#include "app/window/InputRouter.h"
#include "engine/Dialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using app::DisplayList;

// Both directions matter: a hash that misses a change would leave an old picture looking current,
// and one that moves without a change would make equal pictures look different.
TEST(DisplayListTest, TheHashChangesExactlyWhenSomethingVisibleChanges) {
    testing_support::TestEngine t;
    testing_support::UiBuilder ui(t.engine());
    auto* panel = ui.add("Panel", {0, 0}, {400, 400});
    auto* image = ui.image(panel, {1, 0, 0, 1});
    auto* label = ui.text(ui.add("Label", {0, 0}, {300, 100}, panel), "Hello", {1, 1, 1, 1});
    auto* toggle = ui.add("Toggle", {0, 500}, {300, 80});
    toggle->addComponent<engine::Toggle>();
    auto* hidden = ui.add("Hidden", {0, -500}, {300, 80});
    ui.image(hidden, {0, 1, 0, 1});
    // It starts inactive, so activating it in the "shown object" case brings a green quad into the
    // picture that the base hash does not cover.
    hidden->setActive(false);

    uint64_t base = DisplayList::build(t.engine()).hash();
    // The frames run after the base is taken, so anything that merely counts time or frames would
    // show up here if it leaked into the hash.
    t.frames(3);
    EXPECT_EQ(DisplayList::build(t.engine()).hash(), base) << "frames that change nothing keep the picture";
    panel->name();  // reading changes nothing either
    EXPECT_EQ(DisplayList::build(t.engine()).hash(), base);

    // A visible change and its exact reverse; undo has to restore the very value the scene was
    // built with, or the later cases would be compared with a base that no longer fits.
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    std::vector<Change> changes = {
        {"text", [&] { label->text = "Hello!"; }, [&] { label->text = "Hello"; }},
        {"colour", [&] { image->color.g = 0.5f; }, [&] { image->color.g = 0; }},
        {"position", [&] { panel->getComponent<engine::RectTransform>()->anchoredPosition.x = 1; },
         [&] { panel->getComponent<engine::RectTransform>()->anchoredPosition.x = 0; }},
        {"scale", [&] { panel->localScale.x = 0.9f; }, [&] { panel->localScale.x = 1; }},
        {"toggle state", [&] { toggle->getComponent<engine::Toggle>()->setIsOnWithoutNotify(true); },
         [&] { toggle->getComponent<engine::Toggle>()->setIsOnWithoutNotify(false); }},
        {"shown object", [&] { hidden->setActive(true); }, [&] { hidden->setActive(false); }},
        {"alert", [] { engine::NativeAlerts::show("T", "M"); }, [] { engine::NativeAlerts::dismissTop(); }},
    };
    // The cases share one scene and run in turn. The check after undo proves that the hash depends
    // on the present state alone, and also that the next case starts from the base again.
    for (auto& c : changes) {
        c.apply();
        EXPECT_NE(DisplayList::build(t.engine()).hash(), base) << c.what;
        c.undo();
        EXPECT_EQ(DisplayList::build(t.engine()).hash(), base) << c.what << " undone";
    }
    app::PresenterState pressed;
    // The panel has an image but no control component, so naming it as pressed must not alter the
    // list; the toggle below is a control and must.
    pressed.pressed = panel;  // not a control: looks the same
    EXPECT_EQ(DisplayList::build(t.engine(), pressed).hash(), base);
    pressed.pressed = toggle;
    EXPECT_NE(DisplayList::build(t.engine(), pressed).hash(), base) << "a pressed control";
}

// A quick click is over before a frame shows the button held down; the button still shows that it took
// the tap on the frame right after it, and a moment later it looks as before.
TEST(DisplayListTest, AButtonThatTookATapShowsPressedOnTheNextPicture) {
    testing_support::TestEngine t;
    testing_support::UiBuilder ui(t.engine());
    auto* play = ui.add("Play", {0, 0}, {400, 120});
    ui.image(play, {0.8f, 0.2f, 0.4f, 1});
    auto* button = play->addComponent<engine::Button>();
    t.frames(1);
    // Play's image is the single image in this scene, so the first quad found is the button's. The
    // list is kept in a local so that its items live through the loop; with no quad at all, a
    // default colour comes back.
    auto colourOfPlay = [&] {
        const DisplayList list = DisplayList::build(t.engine());
        for (const auto& item : list.items())
            if (item.kind == app::DrawItem::Kind::Quad) return item.color;
        return engine::Color{};
    };
    // Colour and hash at rest are taken before the tap, as the reference for both the darker look
    // and the return to normal.
    const engine::Color normal = colourOfPlay();
    const uint64_t base = DisplayList::build(t.engine()).hash();

    app::InputRouter router(t.engine());
    // The tap starts and ends within this call, with no frame in between, so the pressed look
    // checked next is the one the button keeps by itself and not that of a finger still down.
    ASSERT_EQ(router.tap(play), app::InputRouter::TapResult::Acted);
    EXPECT_TRUE(button->showsPressed());
    EXPECT_LT(colourOfPlay().r, normal.r) << "the picture of the tap's own frame shows it pressed";
    t.frames(1);
    EXPECT_LT(colourOfPlay().r, normal.r) << "and the next frame too";
    t.frames(12);  // 0.2 s
    EXPECT_FALSE(button->showsPressed());
    // Exact equality is meant: once the pressed look has ended, no remainder of the darker colour
    // may stay, and the whole hash is back at its base as well.
    EXPECT_EQ(colourOfPlay().r, normal.r);
    EXPECT_EQ(DisplayList::build(t.engine()).hash(), base);

    // A button that is not interactable takes no tap and shows nothing.
    button->interactable = false;
    EXPECT_EQ(router.tap(play), app::InputRouter::TapResult::NotInteractable);
    EXPECT_FALSE(button->showsPressed());
}

// The UI image is created before the sprite, so an order by creation alone would put it first and
// fail; the sprite has to come out ahead because it belongs to the world.
TEST(DisplayListTest, WorldSpritesComeFirstThenTheUiInSceneOrder) {
    testing_support::TestEngine t;
    testing_support::UiBuilder ui(t.engine());
    ui.image(ui.add("UiImage", {0, 0}, {100, 100}), {1, 0, 0, 1});
    auto* figure = t->createObject("Figure");
    auto* r = figure->addComponent<engine::SpriteRenderer>();
    r->sprite = testing_support::sprite(10, 10, {0, 0, 1, 1}, {0, 0, 1, 1});
    r->color = {0, 0, 1, 1};
    auto* empty = t->createObject("NoTexture")->addComponent<engine::SpriteRenderer>();
    empty->sprite = std::make_shared<engine::Sprite>();  // nothing to size it by: not drawn

    DisplayList list = DisplayList::build(t.engine());
    // Three drawable components are in the scene but two items are expected: the sprite without a
    // texture adds none.
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].color.b, 1) << "the sprite";
    EXPECT_EQ(list.items()[1].color.r, 1) << "the UI image";
    // The index grows from back to front: "Default" is 0 and "Layer_1_Top" is the last entry of
    // sortingLayers().
    EXPECT_EQ(DisplayList::sortingLayerIndex("Layer_1_Top"),
              static_cast<int>(DisplayList::sortingLayers().size()) - 1);
    EXPECT_EQ(DisplayList::sortingLayerIndex("Default"), 0);
}

}  // namespace
