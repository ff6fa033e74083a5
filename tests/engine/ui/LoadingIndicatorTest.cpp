/*
 * Runs a LoadingIndicator inside a TestEngine and watches when its sign appears and goes away. The
 * fixture supplies small scenes from JSON text, loads the one with the indicator first and then a
 * plain screen. The tests load further screens or call show and hide, step frames, and read the
 * sign's state from the object tree. The last test uses no fixture, so that no indicator exists.
 */
#include "engine/ui/LoadingIndicator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Engine;
using engine::LoadingIndicator;

// A long-lived indicator (as the Preloader holds one) and two plain screens.
class LoadingIndicatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each plain screen gets one object with the screen's own name; for an unknown name the
        // source returns nullopt. The sign starts inactive, so it is seen only once the indicator
        // turns it on.
        game->addSceneSource([](const std::string& name) -> std::optional<std::string> {
            if (name == "Shell")
                return R"({"objects": [{"name": "LoadingIndicator",
                    "components": [{"type": "LoadingIndicator", "view": "LoadingIndicator/Sign", "longestShow": 2}],
                    "children": [{"name": "Sign", "active": false}]}]})";
            if (name == "ScreenA" || name == "ScreenB" || name == "Popup")
                return R"({"objects": [{"name": ")" + name + R"("}]})";
            return std::nullopt;
        });
        ASSERT_TRUE(game->loadSceneNow("Shell"));
        ASSERT_TRUE(game->loadSceneNow("ScreenA"));
        game.frames(2);
        ASSERT_NE(LoadingIndicator::instance(), nullptr);
    }
    // False for an inactive sign and also when there is no sign object at all.
    bool signShows() {
        engine::GameObject* sign = game->find("LoadingIndicator/Sign", true);
        return sign && sign->activeInHierarchy();
    }

    testing_support::TestEngine game;
};

TEST_F(LoadingIndicatorTest, ANewScreenIsAnnouncedOnThePictureBeforeItLoads) {
    struct Seen {
        bool sign, oldScreen, newScreen;
    };
    std::vector<Seen> presented;
    // The state is recorded inside the hook because it is gone afterwards: when dispatch returns,
    // ScreenB is already loaded.
    game->setPresentHook([&] {
        presented.push_back({signShows(), game->isSceneLoaded("ScreenA"), game->isSceneLoaded("ScreenB")});
    });
    game->dispatch([&] { game->loadScene("ScreenB"); });
    ASSERT_EQ(presented.size(), 1u) << "the picture is put on the screen once, before the load";
    EXPECT_TRUE(presented[0].sign);
    EXPECT_TRUE(presented[0].oldScreen) << "the player still sees the screen being left";
    EXPECT_FALSE(presented[0].newScreen);

    EXPECT_TRUE(game->isSceneLoaded("ScreenB"));
    EXPECT_TRUE(signShows()) << "shown until the new screen has run a frame";
    game.frames(1);
    EXPECT_FALSE(signShows());
    EXPECT_FALSE(LoadingIndicator::isShowing());

    // A popup opened on top of a screen is no new screen: nothing is announced.
    game->dispatch([&] { game->loadScene("Popup", Engine::LoadMode::Additive); });
    // Still 1, the entry from ScreenB: the popup added no further picture.
    EXPECT_EQ(presented.size(), 1u);
    EXPECT_FALSE(signShows());
    // The hook refers to the local vector, which ends before the fixture's engine does, so it must
    // be taken out here.
    game->setPresentHook(nullptr);
}

TEST_F(LoadingIndicatorTest, AScreenThatWaitsShowsItUntilItIsHiddenOrTooLong) {
    game->dispatch([] { LoadingIndicator::show("a timed wait"); });
    EXPECT_TRUE(signShows()) << "at once, in the tap's own frame";
    // About one second at 60 frames a second, well below the longestShow of 2.
    game.frames(60);
    EXPECT_TRUE(signShows()) << "frames alone do not hide it";
    LoadingIndicator::hide();
    EXPECT_FALSE(signShows());

    // Nothing came: it does not stay for ever.
    LoadingIndicator::show("a wait that never ends");
    game.frames(100);  // 1.7 s
    EXPECT_TRUE(signShows());
    // 130 frames in all, about 2.2 s, so the limit has passed without a call to hide.
    game.frames(30);  // past longestShow (2 s)
    EXPECT_FALSE(signShows());

    // The wait ends in a new screen: the sign stays over the load and goes with the new screen's first frame.
    LoadingIndicator::show("a wait before a new screen");
    // Only about 0.2 s go by, so the time limit cannot be what hides the sign below; the new
    // screen's frame is.
    game.frames(10);
    game->dispatch([&] { game->loadScene("ScreenB"); });
    EXPECT_TRUE(signShows());
    game.frames(1);
    EXPECT_FALSE(signShows());
}

TEST_F(LoadingIndicatorTest, ASecondCopyRemovesItselfAndTheFirstGoesOnServing) {
    LoadingIndicator* first = LoadingIndicator::instance();
    // Loading the same scene on top brings in a second indicator, which gets one frame to remove
    // itself.
    ASSERT_TRUE(game->loadSceneNow("Shell", Engine::LoadMode::Additive));
    game.frames(1);
    EXPECT_EQ(LoadingIndicator::instance(), first);
    // Counts root objects over all loaded scenes, since a lookup by name could not tell one copy
    // from two.
    int signs = 0;
    for (engine::Scene* s : game->scenes())
        for (auto& root : s->roots())
            if (root->name() == "LoadingIndicator") ++signs;
    EXPECT_EQ(signs, 1);
    game->dispatch([] { LoadingIndicator::show("after a duplicate"); });
    EXPECT_TRUE(signShows());
}

// A plain TEST with its own engine: the Shell scene is never loaded, and the static calls must
// cope with a null instance.
TEST(LoadingIndicatorWithoutOne, ShowAndHideDoNothing) {
    testing_support::TestEngine game;
    EXPECT_EQ(LoadingIndicator::instance(), nullptr);
    LoadingIndicator::show("no indicator");
    EXPECT_FALSE(LoadingIndicator::isShowing());
    LoadingIndicator::hide();
}

}  // namespace
