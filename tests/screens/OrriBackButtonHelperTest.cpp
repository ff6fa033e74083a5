/*
 * Drives the back key through a booted game and checks which effect a press has: a scene change, a
 * broadcast, a panel switch, the store closing, or none at all. A typical test opens a screen with
 * openIn, sets the static flags and hooks of OrriBackButtonHelper, presses the key with nav.back()
 * and then reads the active scene, the game state and nav.broadcasts. Those flags and hooks are
 * shared by the whole process, so what a test sets outlives its body unless it is cleared. The
 * last test leaves the key aside and checks when the persistent store is flushed.
 */
#include "screens/OrriBackButtonHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/PersistentStore.h"
#include "engine/Scene.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "story/PauseFlags.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::OrriBackButtonHelper;
using state::GameConstants;
using state::GameStates;
using testing_support::NavigationHarness;

class BackKeyTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a game that
    // did not boot.
    void SetUp() override { ASSERT_TRUE(nav.boot()); }
    // Tests put lambdas into these static hooks that capture their own locals by reference, such
    // as laterAnswered. The locals are gone once the body returns, so a hook left set would let a
    // later key press call into dead variables.
    void TearDown() override {
        OrriBackButtonHelper::permissionPopupShowing = nullptr;
        OrriBackButtonHelper::timerNoCoinsPopupShowing = nullptr;
        OrriBackButtonHelper::ratingPromptShowing = nullptr;
        OrriBackButtonHelper::ratingPromptLater = nullptr;
    }
    // Opens a screen in a game state, as the screens themselves set it.
    void openIn(const std::string& scene, GameStates gameState) {
        // The scene is opened first and the state written afterwards, so the state given here is
        // the one in force when the key is pressed, whatever the screen set while it started.
        ASSERT_TRUE(nav.open(scene));
        GameConstants::currentGameState = gameState;
    }
    // Takes the other way into the handler: a "BackButtonTapped" message with a screen name
    // instead of the key. One frame is run so that the caller checks the settled result.
    void tapOnScreenBack(const std::string& screen) {
        nav.call([&] { nav.engine().messenger().broadcast("BackButtonTapped", screen); });
        nav.frames(1);
    }
    // Walks the roots of all scenes the engine lists, the persistent one included, so a second
    // handler is counted wherever it sits.
    int handlerCount() {
        int n = 0;
        for (engine::Scene* s : nav.engine().scenes())
            for (auto& root : s->roots())
                n += static_cast<int>(root->getComponentsInChildren<OrriBackButtonHelper>(true).size());
        return n;
    }

    // gtest builds a new fixture object for each test, so each one boots its own harness.
    NavigationHarness nav;
};

// The handler sits in the persistent scene and therefore outlasts the change to EndScene. Entering
// the boot scene again brings a second copy, which has to give way to the first: instance() must
// still be the old pointer, and a frame later the count must be 1.
TEST_F(BackKeyTest, OneHandlerSurvivesSceneChangesAndAnotherCopyRemovesItself) {
    OrriBackButtonHelper* first = OrriBackButtonHelper::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->scene(), &nav.engine().persistentScene());

    openIn("EndScene", GameStates::STORY_MODE);
    ASSERT_TRUE(nav.open(NavigationHarness::bootScene));  // the first scene entered again
    nav.frames(1);
    EXPECT_EQ(OrriBackButtonHelper::instance(), first);
    EXPECT_EQ(handlerCount(), 1);

    // Only one handler answers the key: one pause toggle, not two.
    GameConstants::currentGameState = GameStates::STORY_MODE;
    nav.back();
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"BackButtonReverse Pause"});
}

// Scene and currentGameState are separate values and must change together. The handler chooses its
// action by the state, as the cases that open EndScene in different states show, so a stale state
// would send the next press down the wrong branch.
TEST_F(BackKeyTest, StoryListGoesBackToTheIntroScreen) {
    openIn("ChapterSelectionScreen", GameStates::CHAPTER_SELECT);
    nav.back();
    EXPECT_EQ(nav.engine().activeSceneName(), "IntroScene");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::INTRO);
}

// The permission popup outranks everything else the key can do. Settings and the rating prompt are
// switched on as well, so a handler that merely skipped the scene change would still be caught by
// a broadcast or by laterAnswered.
TEST_F(BackKeyTest, StoryListIgnoresTheKeyEntirelyWhileThePermissionPopupShows) {
    openIn("ChapterSelectionScreen", GameStates::CHAPTER_SELECT);
    OrriBackButtonHelper::permissionPopupShowing = [] { return true; };
    OrriBackButtonHelper::isSettingsOn = true;
    bool laterAnswered = false;
    OrriBackButtonHelper::ratingPromptShowing = [] { return true; };
    OrriBackButtonHelper::ratingPromptLater = [&] { laterAnswered = true; };

    nav.back();
    EXPECT_EQ(nav.engine().activeSceneName(), "ChapterSelectionScreen");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
    EXPECT_TRUE(nav.broadcasts.empty()) << "not even the settings notice";
    EXPECT_FALSE(laterAnswered);
}

// One row of the pause table. The four flags are filled by position in the order pause, settings,
// tutorial, dress, so changing the order of the fields would silently change the meaning of the
// rows.
struct PauseCase {
    // Becomes part of the gtest test name, so it must be unique within the table and made of
    // letters and digits only.
    const char* name;
    GameStates state;
    bool pause, settings, tutorial, dress;
    // The complete list of broadcasts, compared as a whole: a second notice fails the test, and an
    // empty list means that the key must stay silent.
    std::vector<std::string> expected;
};

class PauseToggleTest : public BackKeyTest, public ::testing::WithParamInterface<PauseCase> {};

// All rows open the same EndScene, so a difference in the result can come only from the state and
// the four flags.
TEST_P(PauseToggleTest, BackInAStoryOrRoundTogglesThePauseUnlessAnOverlayShows) {
    const PauseCase& c = GetParam();
    openIn("EndScene", c.state);
    OrriBackButtonHelper::isPauseOn = c.pause;
    OrriBackButtonHelper::isSettingsOn = c.settings;
    OrriBackButtonHelper::isTutorialOn = c.tutorial;
    story::PauseFlags::isDressScreenOn = c.dress;
    nav.back();
    EXPECT_EQ(nav.broadcasts, c.expected);
    EXPECT_EQ(nav.engine().activeSceneName(), "EndScene");
}

// The rows also fix which flag wins. With pause and settings both on, only Settings is announced
// and not Resume; with the dress window on, even a paused story stays silent. GAME_END has no
// pause to toggle, so the same flags that give Pause in STORY_MODE give nothing there.
INSTANTIATE_TEST_SUITE_P(
    States, PauseToggleTest,
    ::testing::Values(
        PauseCase{
            "StoryRunning", GameStates::STORY_MODE, false, false, false, false, {"BackButtonReverse Pause"}},
        PauseCase{
            "StoryPaused", GameStates::STORY_MODE, true, false, false, false, {"BackButtonReverse Resume"}},
        PauseCase{"StorySettingsOpen",
                  GameStates::STORY_MODE,
                  true,
                  true,
                  false,
                  false,
                  {"BackButtonReverse Settings"}},
        PauseCase{"StoryDressWindow", GameStates::STORY_MODE, true, false, false, true, {}},
        PauseCase{"RoundPaused",
                  GameStates::HIDDEN_OBJECT_MODE,
                  true,
                  false,
                  false,
                  false,
                  {"BackButtonReverse Resume"}},
        PauseCase{"RoundTutorial", GameStates::HIDDEN_OBJECT_MODE, false, false, true, false, {}},
        PauseCase{"EndScreen", GameStates::GAME_END, false, false, false, false, {}}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// A story scene without a pause panel (the scene of a downloaded story today) is no dead end: the back
// key returns to the chapter list. A story scene with a pause panel pauses instead (above).
TEST_F(BackKeyTest, BackInAStorySceneWithoutAPausePanelReturnsToTheChapterList) {
    // The scene holds a "Levels" root with one child and nothing to pause with, and that lack is
    // what the handler must notice.
    nav.addScene("Story6Scene", R"({"objects": [{"name": "Levels", "children": [{"name": "Level1"}]}]})");
    GameConstants::currentStoryNumber.set(6);
    openIn("Story6Scene", GameStates::STORY_MODE);
    // Drops what opening the scene may have broadcast, so that the checks below see the key press
    // alone.
    nav.broadcasts.clear();
    nav.back();
    nav.frames(1);
    EXPECT_EQ(nav.engine().activeSceneName(), "LevelSelectionScreen");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::LEVEL_SELECT);
    EXPECT_TRUE(nav.broadcasts.empty()) << "no pause notice nobody would answer";

    // The counterpart with the same STORY_MODE: here the scene has a pause panel, so the key must
    // pause and stay. Together the two halves show that the panel decides and not the state.
    GameConstants::currentStoryNumber.set(3);
    openIn(NavigationHarness::storyScene, GameStates::STORY_MODE);
    nav.broadcasts.clear();
    nav.back();
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"BackButtonReverse Pause"});
    EXPECT_EQ(nav.engine().activeSceneName(), NavigationHarness::storyScene);
}

// One press does two things here: it announces the feedback panel's closing and answers the rating
// prompt.
TEST_F(BackKeyTest, EndScreenClosesTheFeedbackPanelAndAnswersTheRatingPromptWithLater) {
    openIn("EndScene", GameStates::GAME_END);
    OrriBackButtonHelper::isFeedBackOn = true;
    // Serves as the prompt's visibility for both hooks. Answering "later" sets it to false, so the
    // second press finds no prompt and laterAnswers stays at 1.
    bool prompt = true;
    int laterAnswers = 0;
    OrriBackButtonHelper::ratingPromptShowing = [&] { return prompt; };
    OrriBackButtonHelper::ratingPromptLater = [&] {
        ++laterAnswers;
        prompt = false;
    };
    nav.back();
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"BackButtonReverse Feedback"});
    EXPECT_EQ(laterAnswers, 1);

    nav.back();  // the prompt is gone now
    EXPECT_EQ(laterAnswers, 1);
}

struct StoreCase {
    const char* name;
    const char* screen;
    GameStates state;
    // Returned by the timerNoCoinsPopupShowing hook, which decides whether closing the store also
    // sends "BackFromStore NoCoins".
    bool noCoinsPopup;
    bool settings;
    std::vector<std::string> expected;
};

class StoreBackTest : public BackKeyTest, public ::testing::WithParamInterface<StoreCase> {};

// The store is loaded on top of the screen, which stays the active scene throughout. The handler
// goes by isStoreLoaded, so the flag is set by hand next to the scene, and one press must clear
// both while the screen and state below stay as they were.
TEST_P(StoreBackTest, BackWithTheStoreOpenClosesOnlyTheStore) {
    const StoreCase& c = GetParam();
    openIn(c.screen, c.state);
    ASSERT_TRUE(nav.openAdditive("Store"));
    GameConstants::isStoreLoaded = true;
    OrriBackButtonHelper::timerNoCoinsPopupShowing = [&] { return c.noCoinsPopup; };
    OrriBackButtonHelper::isSettingsOn = c.settings;

    nav.back();
    EXPECT_FALSE(nav.engine().isSceneLoaded("Store"));
    EXPECT_FALSE(GameConstants::isStoreLoaded);
    EXPECT_EQ(nav.engine().activeSceneName(), c.screen);
    EXPECT_EQ(GameConstants::currentGameState, c.state);
    EXPECT_EQ(nav.broadcasts, c.expected);
}

// Closing the store is silent by itself, as the first two rows show. The other two add one notice
// each: NoCoins when the popup waits under the store, Settings when settings are on. In the story
// row no Pause may follow, since the press is already spent on the store.
INSTANTIATE_TEST_SUITE_P(
    Screens, StoreBackTest,
    ::testing::Values(
        StoreCase{"OverChapterList", "LevelSelectionScreen", GameStates::LEVEL_SELECT, false, false, {}},
        StoreCase{"OverStoryList", "ChapterSelectionScreen", GameStates::CHAPTER_SELECT, false, false, {}},
        StoreCase{"OverRoundOutOfTime",
                  "HiddenObjectScene",
                  GameStates::HIDDEN_OBJECT_MODE,
                  true,
                  false,
                  {"BackFromStore NoCoins"}},
        StoreCase{"OverStoryWithSettings",
                  "EndScene",
                  GameStates::STORY_MODE,
                  false,
                  true,
                  {"BackButtonReverse Settings"}}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// Flag and scene are out of step here. If the flag stayed on, later presses would go on trying to
// close a store that is not there. This press is used up by the repair, so no pause notice is sent
// although the state is STORY_MODE.
TEST_F(BackKeyTest, StoreFlagWithoutTheStoreSceneIsClearedAndReported) {
    openIn("EndScene", GameStates::STORY_MODE);
    GameConstants::isStoreLoaded = true;
    nav.back();
    EXPECT_FALSE(GameConstants::isStoreLoaded);
    EXPECT_TRUE(engine::Log::contains("\"Store\" is not loaded"));
    EXPECT_TRUE(nav.broadcasts.empty());
}

// ---------------------------------------------------------------- chapter list

class ChapterListBackTest : public BackKeyTest {
  protected:
    // The story number is set before the screen opens because it decides where the name entry
    // returns to: story 3 to the heroine choice, story 12 to the look customization.
    void openChapterList(int story) {
        GameConstants::currentStoryNumber.set(story);
        openIn("LevelSelectionScreen", GameStates::LEVEL_SELECT);
    }
    void show(const std::string& panel) { nav.find("Canvas/" + panel)->setActive(true); }
};

// The key steps back one panel inside the screen, so the scene and state must not change. The look
// panel is checked too, since story 3 must not take the path of story 12.
TEST_F(ChapterListBackTest, NameEntryReturnsToTheHeroineChoice) {
    openChapterList(3);
    show("CharacterNamePanel");
    nav.back();
    EXPECT_FALSE(nav.active("Canvas/CharacterNamePanel"));
    EXPECT_TRUE(nav.active("Canvas/CharacterSelectionPanel"));
    EXPECT_FALSE(nav.active("Canvas/AvatarCustomizationPanel"));
    EXPECT_EQ(nav.engine().activeSceneName(), "LevelSelectionScreen");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::LEVEL_SELECT);
}

TEST_F(ChapterListBackTest, NameEntryOfALookStoryReturnsToTheLookCustomization) {
    openChapterList(12);
    show("CharacterNamePanel");
    tapOnScreenBack("LevelSelectionNameSubmit");  // the screen's own back button
    EXPECT_FALSE(nav.active("Canvas/CharacterNamePanel"));
    EXPECT_TRUE(nav.active("Canvas/AvatarCustomizationPanel"));
    EXPECT_FALSE(nav.active("Canvas/CharacterSelectionPanel"));
    EXPECT_EQ(nav.engine().activeSceneName(), "LevelSelectionScreen");
}

// The key is swallowed here: leaving for the story list, as the next test expects without this
// panel, would be wrong.
TEST_F(ChapterListBackTest, HeroineChoiceKeepsTheScreenAsItIs) {
    openChapterList(3);
    show("CharacterSelectionPanel");
    nav.back();
    EXPECT_TRUE(nav.active("Canvas/CharacterSelectionPanel"));
    EXPECT_EQ(nav.engine().activeSceneName(), "LevelSelectionScreen");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::LEVEL_SELECT);
}

TEST_F(ChapterListBackTest, OtherwiseGoesBackToTheStoryList) {
    for (const char* panel : {"", "AvatarCustomizationPanel"}) {
        SCOPED_TRACE(panel);
        // Each round has to open the chapter list again, because the press of the round before has
        // left it for the story list.
        openChapterList(12);
        if (*panel) show(panel);
        nav.back();
        EXPECT_EQ(nav.engine().activeSceneName(), "ChapterSelectionScreen");
        EXPECT_EQ(GameConstants::currentGameState, GameStates::CHAPTER_SELECT);
    }
}

// ---------------------------------------------------------------- popups

TEST_F(BackKeyTest, KeyIsIgnoredWhileAPopupShowsButOnScreenBackButtonsStillWork) {
    openIn("ChapterSelectionScreen", GameStates::CHAPTER_SELECT);
    OrriBackButtonHelper::ispopupOn = true;
    nav.back();
    EXPECT_EQ(nav.engine().activeSceneName(), "ChapterSelectionScreen");

    // The popup flag is still on, so this shows that it blocks only the key and not the message.
    // No store is open, and the list goes back to the intro screen although the message says
    // "Store".
    tapOnScreenBack("Store");
    nav.frames(1);
    EXPECT_EQ(nav.engine().activeSceneName(), "IntroScene");
}

TEST_F(BackKeyTest, SelfClosingPopupTakesTheKeyPressAndThenReleasesTheKey) {
    nav.addScene("PopupScreen", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Popup", "components": [{"type": "PopupDisabler"}]}]}]})");
    // The popup is active from the start, so opening the scene is enough for PopupDisabler to
    // raise ispopupOn.
    openIn("PopupScreen", GameStates::STORY_MODE);
    EXPECT_TRUE(OrriBackButtonHelper::ispopupOn);

    nav.back();
    EXPECT_FALSE(nav.active("Canvas/Popup"));
    EXPECT_FALSE(OrriBackButtonHelper::ispopupOn);
    EXPECT_TRUE(nav.broadcasts.empty()) << "the same key press must not also pause the story";

    nav.back();
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"BackButtonReverse Pause"});
}

// ---------------------------------------------------------------- persistence

// Whether the store's main database file (without its write-ahead log) holds the key: true once the store
// was flushed after the write.
bool flushedToMainFile(const std::string& storePath, const std::string& dir, const std::string& key) {
    const std::string copy = dir + "/flushed-copy.db";
    // copy_file refuses to overwrite an existing target, so a copy left by an interrupted run has
    // to go first.
    std::filesystem::remove(copy);
    std::filesystem::copy_file(storePath, copy);
    auto store = engine::PersistentStore::open(copy, "copy");
    // A copy that cannot be opened counts as not holding the key.
    const bool present = store && store->hasKey(key);
    // Closes the copy before its file is deleted, since some platforms refuse to remove an open
    // file.
    store.reset();
    std::filesystem::remove(copy);
    return present;
}

// Each moment writes a key of its own, so an earlier flush cannot make a later check pass. The
// order matters as well: resuming is a real change only after pausing, and gaining focus only
// after losing it.
TEST_F(BackKeyTest, StoreIsFlushedWhenTheAppIsPausedResumedOrChangesFocus) {
    struct Moment {
        const char* key;
        std::function<void(engine::Engine&)> happen;
    };
    const std::vector<Moment> moments = {
        {"flushOnPause", [](engine::Engine& e) { e.setPaused(true); }},
        {"flushOnResume", [](engine::Engine& e) { e.setPaused(false); }},
        {"flushOnFocusLost", [](engine::Engine& e) { e.setFocus(false); }},
        {"flushOnFocusGained", [](engine::Engine& e) { e.setFocus(true); }},
    };
    const std::string path = nav.engine().store().path();
    const std::string dir = nav.game().dataDir();
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.key);
        state::Prefs::setInt(m.key, 1);
        // Proves that the write has not reached the main file yet; otherwise the check after the
        // event would show nothing.
        ASSERT_FALSE(flushedToMainFile(path, dir, m.key));
        nav.call([&] { m.happen(nav.engine()); });
        EXPECT_TRUE(flushedToMainFile(path, dir, m.key));
    }
}

}  // namespace
