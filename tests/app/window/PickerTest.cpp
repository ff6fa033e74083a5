/*
 * Checks which object a pointer position on the canvas belongs to. The fixture builds buttons and
 * other elements into a loaded scene, and each test asks the Picker about single points and
 * compares the kind of hit and the object. Points are canvas pixels with y growing downwards and
 * the centre at (540, 960), while elements are placed relative to the centre with y growing
 * upwards, so an element at {0, -500} lies around y 1460. An open dropdown is passed in a
 * PresenterState; alerts are found without it.
 */
#include <gtest/gtest.h>

#include "app/window/Picker.h"
#include "engine/Dialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using app::Pick;
using app::Picker;

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The UI goes into a loaded scene, "Screen".
engine::Engine& withScreen(testing_support::TestEngine& t) {
    // Answers for the name "Screen" with an empty object list and for other names with nothing. It
    // has to be added before loadSceneNow asks for the scene.
    t->addSceneSource([](const std::string& n) -> std::optional<std::string> {
        return n == "Screen" ? std::optional<std::string>(R"({"objects": []})") : std::nullopt;
    });
    t->loadSceneNow("Screen");
    return t.engine();
}

// The order of the members matters: t is constructed first, then withScreen loads the scene, and
// only then does UiBuilder create its canvas, which so ends up in that scene.
class PickerTest : public ::testing::Test {
  protected:
    testing_support::TestEngine t;
    testing_support::UiBuilder ui{withScreen(t)};

    // A clickable element with a visible grey face; the image and the Button sit on the same
    // object.
    engine::GameObject* button(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        auto* o = ui.add(name, at, size, parent);
        ui.image(o, kGrey);
        o->addComponent<engine::Button>();
        return o;
    }
    Pick at(float x, float y, const app::PresenterState& state = {}) {
        return Picker::pick(t.engine(), {x, y}, state);
    }
};

// Back covers x 340..740, y 760..1160 and Front x 490..590, y 910..1010. The centre lies in both
// and also on Front's label and icon, (400, 800) lies in Back alone, and (100, 100) in neither.
TEST_F(PickerTest, TheFrontmostControlUnderThePointerIsHit) {
    auto* back = button("Back", {0, 0}, {400, 400});
    auto* front = button("Front", {0, 0}, {100, 100});  // later sibling: drawn over Back
    auto* label = ui.add("Label", {0, 0}, {100, 100}, front);
    ui.text(label, "Go", {1, 1, 1, 1});
    auto* icon = ui.add("Icon", {0, 0}, {50, 50}, front);
    ui.image(icon, {1, 1, 1, 1});

    Pick p = at(540, 960);
    EXPECT_EQ(p.kind, Pick::Kind::Control);
    EXPECT_EQ(p.object, front) << "an image inside a button reaches the button";
    EXPECT_EQ(at(400, 800).object, back);
    EXPECT_EQ(at(100, 100).kind, Pick::Kind::None);
}

// The blockers are added one after another over the same target, each later and so in front, and
// the target is probed again after each step.
TEST_F(PickerTest, PanelsAndDisabledControlsSwallowTapsWhileTextsAndInactiveObjectsDoNot) {
    auto* target = button("Target", {0, 0}, {400, 400});
    auto* caption = ui.add("Caption", {0, 150}, {400, 100});
    ui.text(caption, "Over the button", {1, 1, 1, 1});
    EXPECT_EQ(at(540, 810).object, target) << "a text over a button does not catch the tap";

    auto* hidden = ui.fill("HiddenBlocker");
    ui.image(hidden, kGrey);
    hidden->setActive(false);
    auto* see = ui.fill("SeeThrough");
    // An image can opt out of catching taps: it fills the whole canvas and is drawn, yet the
    // target behind it is still hit.
    ui.image(see, kGrey)->raycastTarget = false;
    EXPECT_EQ(at(540, 960).object, target);

    auto* disabled = button("Disabled", {0, 0}, {100, 100});
    disabled->getComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(at(540, 960).kind, Pick::Kind::None)
        << "a disabled button in front takes the tap and does nothing";
    // The disabled button covers only x 490..590, so this point passes beside it and still reaches
    // the target.
    EXPECT_EQ(at(400, 800).object, target);

    auto* panel = ui.fill("Popup");
    ui.image(panel, kGrey);
    EXPECT_EQ(at(400, 800).kind, Pick::Kind::None) << "a full-screen panel blocks what is behind";
    // Being a child of the popup, the button is in front of it and stays reachable although the
    // popup blocks everything behind.
    auto* ok = button("Ok", {0, -500}, {300, 100}, panel);
    EXPECT_EQ(at(540, 1460).object, ok);
}

// None of these objects has an image, so the rectangle of the control itself must be enough to be
// hit. The centres are at x 240, 540 and 840 on the middle line.
TEST_F(PickerTest, EveryKindOfControlIsHitEvenWithoutAnImage) {
    auto* toggle = ui.add("Toggle", {-300, 0}, {200, 100});
    toggle->addComponent<engine::Toggle>();
    auto* field = ui.add("Field", {0, 0}, {200, 100});
    field->addComponent<engine::InputField>();
    auto* dropdown = ui.add("Dropdown", {300, 0}, {200, 100});
    dropdown->addComponent<engine::Dropdown>();
    auto* off = ui.add("OffButton", {0, 500}, {200, 100});
    off->addComponent<engine::Button>()->setEnabled(false);

    EXPECT_EQ(at(240, 960).object, toggle);
    EXPECT_EQ(at(540, 960).object, field);
    EXPECT_EQ(at(840, 960).object, dropdown);
    EXPECT_EQ(at(540, 460).kind, Pick::Kind::None) << "a disabled component is no control";
}

TEST_F(PickerTest, LaterScenesAndScaledElementsAreRespected) {
    auto* b = button("Button", {0, 0}, {400, 400});
    // Half of 400 is 200, so the button reaches from x 440 to 640: 630 hits it and 650 misses,
    // though 650 would lie inside the unscaled size.
    b->localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(at(540 + 90, 960).object, b);
    EXPECT_EQ(at(540 + 110, 960).kind, Pick::Kind::None) << "scaled to 200 wide";

    // The shield is no control but has an image, so in front of the button it swallows the tap.
    auto* persistent = t->createObject("Overlay", nullptr, &t->persistentScene());
    auto* shield = t->createObject("Shield", persistent);
    shield->addComponent<engine::RectTransform>()->sizeDelta = {400, 400};
    ui.image(shield, kGrey);
    EXPECT_EQ(at(540, 960).kind, Pick::Kind::None) << "the persistent scene is drawn last, in front";
}

TEST_F(PickerTest, AnOpenAlertOrDropdownListTakesEveryTap) {
    // The button covers x 40..1040, y 60..1860 and so lies under each point probed below; any
    // other answer comes from the dropdown or the alert.
    button("Button", {0, 0}, {1000, 1800});
    auto* d = ui.add("Dropdown", {0, 500}, {600, 100});
    auto* dropdown = d->addComponent<engine::Dropdown>();
    dropdown->options = {"a", "b", "c"};
    app::PresenterState state;
    state.openDropdown = dropdown;
    // The dropdown spans y 410..510: rows at 510..610, 610..710, 710..810.
    Pick row = at(540, 660, state);
    // Options count from 0, and y 660 falls into the second row, which gives option 1.
    EXPECT_EQ(row.kind, Pick::Kind::DropdownOption);
    EXPECT_EQ(row.object, d);
    EXPECT_EQ(row.option, 1);
    EXPECT_EQ(at(540, 1500, state).kind, Pick::Kind::OutsideDropdown);

    engine::NativeAlerts::show("Title", "Message");
    // The state still names the open dropdown, so this also shows that an alert goes before an
    // open list.
    EXPECT_EQ(at(540, 1190, state).kind, Pick::Kind::AlertButton);
    EXPECT_EQ(at(540, 1500, state).kind, Pick::Kind::None) << "nothing behind a modal alert";
    engine::NativeAlerts::dismissTop();
    // This call passes no state, so with the alert gone the list counts as closed and the button
    // is reached again.
    EXPECT_EQ(at(540, 1500).kind, Pick::Kind::Control);
}

}  // namespace
