/*
 * Exercises a tutorial made of pages that replace one another until the last one closes the whole
 * panel. Each test starts from a scene where Page0 is the only active page, steps it through
 * page(k), and reads back page visibility, a static flag and the harness's list of broadcasts. The
 * three are checked together because a step in the middle may change only the visible page, while
 * the end has to change all of them.
 */
#include "screens/TutorialScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/OrriBackButtonHelper.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::OrriBackButtonHelper;
using testing_support::NavigationHarness;

class TutorialScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nav.addScene("Round", R"({"objects": [{"name": "Canvas", "children": [{"name": "Tutorial",
            "components": [{"type": "TutorialScript", "tutorialPanel": "Canvas/Tutorial",
                            "part0": "Canvas/Tutorial/Page0", "part1": "Canvas/Tutorial/Page1",
                            "part2": "Canvas/Tutorial/Page2", "part3": "Canvas/Tutorial/Page3",
                            "part4": "Canvas/Tutorial/Page4"}],
            "children": [{"name": "Page0"}, {"name": "Page1", "active": false}, {"name": "Page2", "active": false},
                         {"name": "Page3", "active": false}, {"name": "Page4", "active": false}]}]}]})");
        ASSERT_TRUE(nav.open("Round"));
        // The flag is static and the page test leaves it false, so it has to be set again for each
        // test.
        OrriBackButtonHelper::isTutorialOn = true;  // set by the round's display when it starts
    }
    void page(int k) {
        nav.call(
            [&] { nav.find("Canvas/Tutorial")->getComponent<screens::TutorialScript>()->showTutorial(k); });
    }
    std::vector<bool> pagesShown() {
        std::vector<bool> out;
        for (int k = 0; k < 5; ++k) out.push_back(nav.active("Canvas/Tutorial/Page" + std::to_string(k)));
        return out;
    }

    NavigationHarness nav;
};

TEST_F(TutorialScriptTest, PagesFollowOneAnotherAndTheLastEndsTheTutorial) {
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        page(k);
        std::vector<bool> expected(5, false);
        // The argument is the page being left: page(0) must leave only Page1 active, and page(3)
        // only Page4.
        expected[k + 1] = true;
        EXPECT_EQ(pagesShown(), expected);
        EXPECT_TRUE(OrriBackButtonHelper::isTutorialOn);
        EXPECT_TRUE(nav.broadcasts.empty());
    }
    page(4);
    EXPECT_FALSE(nav.active("Canvas/Tutorial"));
    EXPECT_FALSE(OrriBackButtonHelper::isTutorialOn);
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"TutorialFinished done"});
}

TEST_F(TutorialScriptTest, PageNumbersOutsideTheTutorialDoNothing) {
    // -1 and 5 sit just outside the valid 0 to 4. The scene is not reopened between rounds, so a
    // change made by one number would also show in the next.
    for (int k : {-1, 5, 12}) {
        SCOPED_TRACE(k);
        page(k);
        EXPECT_EQ(pagesShown(), (std::vector<bool>{true, false, false, false, false}));
        EXPECT_TRUE(OrriBackButtonHelper::isTutorialOn);
        EXPECT_TRUE(nav.broadcasts.empty());
    }
}

}  // namespace
