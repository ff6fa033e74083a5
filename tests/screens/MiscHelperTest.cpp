/*
 * Checks the static selection and pointer state of MiscHelper: which selected objects count as
 * pause controls, what becomes of a selection whose object is destroyed, and how a ray result
 * decides that the pointer is over the interface. The fixture loads one scene through
 * NavigationHarness, and the tests hand MiscHelper objects found in it. That state is static and
 * not tied to the fixture, so the raycaster is cleared after each test.
 */
#include "screens/MiscHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::MiscHelper;
using testing_support::NavigationHarness;

class MiscHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nav.addScene("Controls", R"({"objects": [{"name": "Canvas", "children": [
            {"name": "TopPanel", "children": [{"name": "PauseButton"}]},
            {"name": "SaveButton"},
            {"name": "PauseObject", "children": [{"name": "CloseButton"},
                {"name": "Window", "children": [{"name": "ButtonGroup", "children": [{"name": "HomeButton"}]},
                                                {"name": "Title"}]}]},
            {"name": "Stage", "children": [{"name": "Props", "children": [{"name": "Lamp"}]}]}]}]})");
        // A fatal failure here keeps the test body from running, so the tests can rely on the
        // scene being loaded.
        ASSERT_TRUE(nav.open("Controls"));
    }
    // The raycaster set by the pointer test captures locals of that test by reference, so it must
    // not stay installed once the test ends.
    void TearDown() override { MiscHelper::setRaycaster(nullptr); }

    NavigationHarness nav;
};

TEST_F(MiscHelperTest, PauseItemsAreTheControlsOfThePauseGroupsAndTheCanvasPanels) {
    struct Case {
        const char* selected;
        bool expected;
    };
    // Title shows that lying deeper under PauseObject is not enough: its parent is Window and its
    // grandparent is PauseObject.
    for (const Case& c :
         {Case{"Canvas/TopPanel/PauseButton", true},     // parent "TopPanel", grandparent Canvas
          Case{"Canvas/PauseObject/CloseButton", true},  // parent "PauseObject"
          Case{"Canvas/PauseObject/Window/ButtonGroup/HomeButton", true},  // parent "ButtonGroup"
          Case{"Canvas/PauseObject/Window/Title", false},
          Case{"Canvas/SaveButton", false},  // a child of the canvas itself
          Case{"Canvas/Stage/Props/Lamp", false}}) {
        SCOPED_TRACE(c.selected);
        MiscHelper::setSelectedObject(nav.find(c.selected));
        EXPECT_EQ(MiscHelper::isPointerOverPauseItems(), c.expected);
    }
    MiscHelper::setSelectedObject(nullptr);
    EXPECT_FALSE(MiscHelper::isPointerOverPauseItems());
}

TEST_F(MiscHelperTest, SelectionOfAnObjectThatIsGoneIsForgotten) {
    MiscHelper::setSelectedObject(nav.find("Canvas/TopPanel/PauseButton"));
    ASSERT_TRUE(MiscHelper::isPointerOverPauseItems());
    ASSERT_TRUE(nav.open(NavigationHarness::bootScene));  // the scene with the control is unloaded
    EXPECT_EQ(MiscHelper::selectedObject(), nullptr);
    EXPECT_FALSE(MiscHelper::isPointerOverPauseItems());
}

TEST_F(MiscHelperTest, PointerIsOverTheInterfaceWhenTheRayHitsAControl) {
    EXPECT_FALSE(MiscHelper::IsPointerOverUIObject()) << "no raycaster: nothing is hit";

    std::vector<engine::Vec2> asked;
    engine::GameObject* button = nav.find("Canvas/TopPanel/PauseButton");
    // Answers by height alone: (980, 120) hits the button, while (540, 960) gets an empty list.
    MiscHelper::setRaycaster([&](engine::Vec2 p) {
        asked.push_back(p);
        return p.y < 200 ? std::vector<engine::GameObject*>{button} : std::vector<engine::GameObject*>{};
    });
    MiscHelper::setPointerPosition({980, 120});
    EXPECT_TRUE(MiscHelper::IsPointerOverUIObject());
    MiscHelper::setPointerPosition({540, 960});
    EXPECT_FALSE(MiscHelper::IsPointerOverUIObject());
    // Each call must ask the raycaster exactly once, with the position set last.
    EXPECT_EQ(asked, (std::vector<engine::Vec2>{{980, 120}, {540, 960}}));
}

}  // namespace
