/*
 * Drives the chapter selection screen through a harness: a test writes the stored state, opens a
 * story, taps controls and reads back the visible panels, counters, recorded events and log. Play
 * has to get past the heroine's naming, the offline allowance and the price in moves before the
 * story scene loads, so a test sets up the other gates to pass and works on one. The table-driven
 * loops create a harness inside the loop, one per case. The direct starts near the end go round
 * these gates.
 */
#include "screens/LevelSelectionScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/AssetBundleLoader.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/bundle/BundleCache.h"
#include "engine/ui/Slider.h"
#include "localization/TextLocalization.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/screens/LevelSelectionTestSupport.h"

namespace {
using state::DynamicConstants;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using state::StoreConstants;
using testing_support::ChapterListHarness;
using H = ChapterListHarness;

// A story whose heroine is named already, so that play goes straight to the move gate.
void named(int story) { GameConstants::isStoryNameGiven.set(story, true); }

TEST(LevelSelectionScript, StartingTheScreenPublishesItAndShowsThePlayControlOfTheChapter) {
    // storedChapter is what the player's state remembers, and chapterShown is what opening the
    // screen must settle on. The two differ when the stored number lies past the story's last
    // chapter or the first chapter was never paid.
    struct Case {
        const char* what;
        int story;
        int storedChapter;
        bool firstChapterPaid;
        int chapterState;
        int chapterShown;
        bool paidControl;
    };
    const Case cases[] = {
        {"an unpaid chapter", 3, 4, true, 0, 4, false},
        {"a paid chapter", 3, 4, true, 1, 4, true},
        {"a collected chapter", 3, 4, true, 2, 4, true},
        {"a story whose first chapter was never paid starts at 1", 3, 4, false, 0, 1, false},
        {"chapter 31 of a 30-chapter story starts over", 2, 31, true, 0, 1, false},
        {"chapter 40 of story 13 is its last", 13, 40, true, 0, 40, false},
        {"chapter 41 of story 13 starts over", 13, 41, true, 0, 1, false},
        {"chapter 16 of story 7 starts over", 7, 16, true, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        H h;
        GameConstants::currentStoryNumber.set(c.story);
        GameConstants::currentChapterNumber.set(c.storedChapter);
        // A story whose first chapter was never paid goes back to chapter 1 whatever is stored:
        // with chapter 1 paid, story 3 opens at its stored chapter 4, and without it at 1.
        if (c.firstChapterPaid) {
            GameConstants::setChapterState(c.story, 1, 1);
            GameConstants::setChapterState(c.story, c.chapterShown, c.chapterState);
        }
        ASSERT_TRUE(h.open(c.story));

        EXPECT_EQ(h.script()->gameObject()->name(), "Canvas");
        EXPECT_EQ(avatar::ChapterListLink::levelselection, h.script());
        EXPECT_EQ(GameConstants::currentChapterNumber(), c.chapterShown);
        EXPECT_EQ(h.textOf(H::card + "/ChapterNumber"), "CHAPTER " + std::to_string(c.chapterShown));
        // One of the two controls is on show, never both. States 1 and 2 both count as paid, so a
        // collected reward does not bring the price back.
        EXPECT_EQ(h.active(H::freeControl), c.paidControl);
        EXPECT_EQ(h.active(H::payControl), !c.paidControl);
    }
}

// The chapter card names the chapter in the player's language.
TEST(LevelSelectionScript, TheChapterCardSpeaksThePlayersLanguage) {
    const std::pair<std::string, std::string> cases[] = {
        {"English", "CHAPTER 1"}, {"French", "CHAPITRE 1"}, {"German", "KAPITEL 1"}, {"Russian", "ГЛАВА 1"}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        H h;
        // The table is loaded before a language is selected from it, and both happen before the
        // screen opens, so the card has to be written in that language from the start.
        localization::TextLocalization::Init();
        ASSERT_TRUE(localization::TextLocalization::SelectLanguage(language));
        ASSERT_TRUE(h.open(2));
        EXPECT_EQ(h.textOf(H::card + "/ChapterNumber"), shown);
    }
}

TEST(LevelSelectionScript, Story7NeverAsksForTheHeroineAndStory1Does) {
    {
        // The inner block ends this harness before the one for story 1 is created, so two engines
        // never live side by side.
        H h;
        StoreConstants::totalMoves.set(3);
        ASSERT_TRUE(h.open(7));
        // Opening story 7 is enough to mark the name as given, with no panel shown. The tap then
        // goes straight to payment: 3 moves become 2, and the chapter state goes from 0 to 1.
        EXPECT_TRUE(GameConstants::isStoryNameGiven(7));

        ASSERT_TRUE(h.tap(H::payControl));
        EXPECT_FALSE(h.active(H::selection));
        EXPECT_FALSE(h.active(H::customization));
        EXPECT_FALSE(h.active(H::namePanel));
        EXPECT_EQ(GameConstants::chapterState(7, 1), 1) << "the chapter was paid and started";
        EXPECT_EQ(StoreConstants::totalMoves(), 2);
    }
    // Story 1's lines speak the heroine's name: her choice and name come first, as in the other stories.
    H h;
    StoreConstants::totalMoves.set(3);
    ASSERT_TRUE(h.open(1));
    EXPECT_FALSE(GameConstants::isStoryNameGiven(1));
    ASSERT_TRUE(h.tap(H::payControl));
    EXPECT_TRUE(h.active(H::selection));
    EXPECT_FALSE(h.active(H::customization));
    EXPECT_EQ(GameConstants::chapterState(1, 1), 0) << "nothing is paid before she is named";
    EXPECT_EQ(StoreConstants::totalMoves(), 3);
}

TEST(LevelSelectionScript, OfflinePlaysStartWithinTheAllowanceAndTheNextOneShowsThePopup) {
    H h;
    named(3);
    StoreConstants::totalMoves.set(20);
    // The loops below rest on this allowance: plays 1 to 4 must start, and 5 and 6 must be
    // refused.
    ASSERT_EQ(DynamicConstants::offlinePlaysAllowed(), 4);
    h.addScene("Story3Scene");
    ASSERT_TRUE(h.open(3));

    // An online play never counts.
    ASSERT_TRUE(h.tap(H::payControl));
    EXPECT_EQ(GameConstants::offlinePlays(), 0);
    ASSERT_EQ(h.engine().activeSceneName(), "Story3Scene");

    h.engine().device().networkReachable = false;
    for (int play = 1; play <= 4; ++play) {
        SCOPED_TRACE(play);
        ASSERT_TRUE(h.open(3));
        // Which control is on show depends on whether the chapter is paid, so the tap goes to the
        // active one.
        ASSERT_TRUE(
            h.tap(H::freeControl.substr(0, 0) + (h.active(H::freeControl) ? H::freeControl : H::payControl)));
        EXPECT_EQ(GameConstants::offlinePlays(), play);
        EXPECT_FALSE(h.active(H::offline));
        EXPECT_EQ(h.engine().activeSceneName(), "Story3Scene") << "offline play " << play << " starts";
    }
    // Refused attempts are counted as well, which is why the counter ends at 6 and not at the
    // allowance of 4.
    for (int play = 5; play <= 6; ++play) {
        SCOPED_TRACE(play);
        ASSERT_TRUE(h.open(3));
        ASSERT_TRUE(h.tap(H::freeControl));
        EXPECT_TRUE(h.active(H::offline));
        EXPECT_EQ(h.engine().activeSceneName(), H::screen) << "the chapter does not start";
        // The flag is raised when the popup is shown and cleared by the next online play, which
        // reports internet_on. That makes three graceplay_popup events in all: two refusals and
        // one return online. A further online play finds the flag down and adds none.
        EXPECT_TRUE(GameConstants::turnedOnInternet());
    }
    EXPECT_EQ(GameConstants::offlinePlays(), 6);
    EXPECT_EQ(h.eventCount("graceplay_popup"), 2);
    EXPECT_TRUE(h.hasRecord("event graceplay_popup(shown=s:popup_shown)"));

    // The popup closes; back online, the next play is reported once and starts, and the count stays.
    ASSERT_TRUE(h.tap(H::offline + "/Window/OkButton"));
    EXPECT_FALSE(h.active(H::offline));
    h.engine().device().networkReachable = true;
    ASSERT_TRUE(h.tap(H::freeControl));
    EXPECT_EQ(h.engine().activeSceneName(), "Story3Scene");
    EXPECT_TRUE(h.hasRecord("event graceplay_popup(internet=s:internet_on)"));
    EXPECT_FALSE(GameConstants::turnedOnInternet());
    ASSERT_TRUE(h.open(3));
    ASSERT_TRUE(h.tap(H::freeControl));
    EXPECT_EQ(h.eventCount("graceplay_popup"), 3) << "internet_on is reported once";
    EXPECT_EQ(GameConstants::offlinePlays(), 6);
}

// Only state 0 costs a move: 3 become 2 and the state becomes 1. A paid chapter starts even with
// no moves left, and a state of 2 stays 2, so replaying does not make a collected reward
// collectable again.
TEST(LevelSelectionScript, AnUnpaidChapterCostsOneMoveAndAPaidOneNothing) {
    struct Case {
        const char* what;
        int chapterState;
        int moves;
        int movesAfter;
        int stateAfter;
    };
    const Case cases[] = {
        {"unpaid with moves", 0, 3, 2, 1},
        {"paid with moves", 1, 3, 3, 1},
        {"paid with no moves", 1, 0, 0, 1},
        {"reward collected with no moves", 2, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        H h;
        named(4);
        h.addScene("Story4Scene");
        GameConstants::setChapterState(4, 1, c.chapterState);
        StoreConstants::totalMoves.set(c.moves);
        ASSERT_TRUE(h.open(4));
        // The control must match the stored state, as the pay control is on show only for an
        // unpaid chapter.
        ASSERT_TRUE(h.tap(c.chapterState == 0 ? H::payControl : H::freeControl));

        EXPECT_EQ(StoreConstants::totalMoves(), c.movesAfter);
        EXPECT_EQ(GameConstants::chapterState(4, 1), c.stateAfter);
        EXPECT_FALSE(h.active(H::outOfMoves));
        EXPECT_EQ(h.engine().activeSceneName(), "Story4Scene");
        EXPECT_EQ(GameConstants::currentGameState, GameStates::STORY_MODE);
    }
}

TEST(LevelSelectionScript, WithNoMovesAnUnpaidChapterShowsThePopupAndStartsTheTimerOnEveryTap) {
    H h;
    named(5);
    StoreConstants::totalMoves.set(0);
    ASSERT_TRUE(h.open(5));

    // The counts must equal the tap number, so the timer message and the event go out on every
    // refused tap, not just the first. Closing the popup has to bring the card back, or the next
    // tap would have no control to hit.
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(h.tap(H::payControl)) << "the card is back after closing the popup";
        EXPECT_TRUE(h.active(H::outOfMoves));
        EXPECT_FALSE(h.active(H::card));
        EXPECT_FALSE(h.active(H::namePanel));
        EXPECT_EQ(h.broadcastCount("TimerStart "), tap);
        EXPECT_EQ(h.eventCount("out_of_coins_moves_popup_shown"), tap);
        ASSERT_TRUE(h.tap(H::outOfMoves + "/Window/CloseButton"));
        EXPECT_FALSE(h.active(H::outOfMoves));
        EXPECT_TRUE(h.active(H::card));
    }
    EXPECT_TRUE(
        h.hasRecord("event out_of_coins_moves_popup_shown(type=s:moves, story_name=s:TW, level=i:1, "
                    "balance=i:0, item=s:level)"));
    EXPECT_TRUE(
        h.hasRecord("event out_of_coins_moves_popup_action(type=s:moves, story_name=s:TW, level=i:1, "
                    "action=s:close)"));
    // A refusal must leave the chapter unpaid; otherwise the player could open it for nothing on
    // the next visit.
    EXPECT_EQ(GameConstants::chapterState(5, 1), 0) << "nothing is charged";
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
    EXPECT_EQ(h.engine().activeSceneName(), H::screen);
}

TEST(LevelSelectionScript, StartingAChapterPaysReportsAndLoadsTheStoryScene) {
    H h;
    named(1);
    h.addScene("Story1Scene");
    StoreConstants::totalMoves.set(2);
    GameConstants::newSession.set(true);
    // Chapter 1 has to be paid for the stored chapter 5 to survive the opening; without this the
    // screen would fall back to chapter 1.
    GameConstants::setChapterState(1, 1, 1);
    GameConstants::currentChapterNumber.set(5);
    ASSERT_TRUE(h.open(1));

    ASSERT_TRUE(h.tap(H::payControl));
    EXPECT_EQ(h.engine().activeSceneName(), "Story1Scene");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::STORY_MODE);
    EXPECT_EQ(GameConstants::currentHiddenObjectLevelNumber(), 1) << "chapter 5 of story 1 plays level 1";
    EXPECT_FALSE(GameConstants::newSession());
    EXPECT_EQ(GameConstants::chapterState(1, 5), 1);
    // The first start takes the balance from 2 to 1 and marks chapter 5 as paid. The second visit
    // therefore offers the free control and leaves the balance at 1.
    EXPECT_EQ(StoreConstants::totalMoves(), 1);
    EXPECT_TRUE(h.hasRecord("event ftue_tap_level_1(tap=s:tap)"));
    EXPECT_TRUE(engine::Log::contains("load scene Story1Scene"));

    // The same chapter again: nothing is charged, and the first tap was reported once per install.
    ASSERT_TRUE(h.open(1));
    ASSERT_TRUE(h.tap(H::freeControl));
    EXPECT_EQ(h.engine().activeSceneName(), "Story1Scene");
    EXPECT_EQ(StoreConstants::totalMoves(), 1);
    EXPECT_EQ(h.eventCount("ftue_tap_level_1"), 1);
}

// Play on a story whose scene cannot be loaded charges nothing and tells the player, in their language,
// why the chapter does not open; the card stays.
TEST(LevelSelectionScript, AStoryThatCannotOpenChargesNoMoveAndTellsWhy) {
    // titleKey is a key of the text table, not the text itself, so the expected title follows the
    // language of the case.
    struct Case {
        const char* what;
        int story;
        bool named;
        int bundleStatus;  // -1: none stored
        bool cached;       // the story's bundle is in the cache (not yet read from it)
        std::string language;
        std::string titleKey;
    };
    const Case cases[] = {
        // Story 0 stands for a built-in story whose scene this build lacks (the last such one).
        {"a built-in story this build lacks", 0, true, -1, false, "Russian", "STORY_NOT_IN_BUILD_TITLE"},
        {"a downloadable story never downloaded", 8, true, -1, false, "German", "STORY_NOT_DOWNLOADED_TITLE"},
        {"a download the cache lost", 9, true, 2, false, "Spanish", "STORY_NOT_DOWNLOADED_TITLE"},
        {"a download still being opened", 10, true, 3, true, "English", "STORY_OPENING_TITLE"},
    };
    // The case is copied because the placeholder story 0 is replaced by a real story number inside
    // the loop.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        H h(false);
        if (c.story == 0) {
            for (int n : {1, 2, 3, 4, 5, 12, 13, 14})
                if (!h.game()->sceneExists(GameConstants::getSceneName(n))) c.story = n;
            if (c.story == 0) continue;  // every built-in story has its scene
        }
        localization::TextLocalization::Init();
        ASSERT_TRUE(localization::TextLocalization::SelectLanguage(c.language));
        if (c.named) named(c.story);
        if (c.bundleStatus >= 0)
            Prefs::setInt("story" + std::to_string(c.story) + "bundle_status", c.bundleStatus);
        if (c.cached) {
            const std::string file = h.game().dataDir() + "/bundle.zip";
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the cache is given the file. The content is no real archive: the case needs
            // the bundle to be present in the cache, not to be readable.
            std::ofstream(file) << "bundle";
            std::string error;
            ASSERT_TRUE(engine::BundleCache::store(
                content::AssetBundleLoader::bundleAddress("story" + std::to_string(c.story) + "bundle"), 1,
                file, 0, error))
                << error;
        }
        // With two moves in hand the price could be paid, so an unchanged balance shows that the
        // refusal comes before any charge.
        StoreConstants::totalMoves.set(2);
        ASSERT_TRUE(h.open(c.story));
        // Alerts are cleared after the screen has opened, so the single one expected below must
        // come from the tap.
        engine::NativeAlerts::reset();
        ASSERT_TRUE(h.tap(H::payControl));
        h.game().frames(1);
        if (!c.named) {
            // Choosing the heroine costs nothing; the chapter is refused when the naming hands over.
            EXPECT_TRUE(h.active(H::selection));
            EXPECT_TRUE(engine::NativeAlerts::history().empty());
            h.call([&] { h.script()->loadNextLevel(); });
            h.game().frames(1);
        }

        ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
        const auto& alert = engine::NativeAlerts::history().front();
        // If the lookup merely returned its key, this comparison could still pass; the next one
        // rules that out.
        EXPECT_EQ(alert.title, localization::TextLocalization::Get(c.titleKey));
        EXPECT_NE(alert.title, c.titleKey) << "the title is in the table";
        EXPECT_EQ(StoreConstants::totalMoves(), 2) << "no move is paid";
        EXPECT_EQ(GameConstants::chapterState(c.story, 1), 0);
        EXPECT_EQ(h.engine().activeSceneName(), H::screen);
        EXPECT_TRUE(h.active(H::card));
        EXPECT_TRUE(h.active(H::payControl));
        EXPECT_FALSE(h.active(H::loading));
        EXPECT_NE(GameConstants::currentGameState, GameStates::STORY_MODE);
    }
}

TEST(LevelSelectionScript, TheLoadingSliderEasesToFullOverFiveSecondsIgnoringTheTimeScale) {
    H h;
    named(2);
    StoreConstants::totalMoves.set(2);
    // A scene source that exists but whose load is refused keeps the screen (and its slider) on show.
    h.engine().addSceneSource([](const std::string& n) -> std::optional<std::string> {
        if (n != "Story2Scene") return std::nullopt;
        // The source knows the name, so the scene counts as existing and play goes ahead, but this
        // text cannot be parsed as a scene. The load fails and the loading panel remains to be
        // measured.
        return std::string("not a scene");
    });
    ASSERT_TRUE(h.open(2));
    auto* slider = h.find(H::slider)->getComponent<engine::Slider>();
    // With a scale of 0 scaled time stands still, so the slider can only move if it runs on
    // unscaled time.
    engine::Time::setTimeScale(0);
    ASSERT_TRUE(h.tap(H::payControl));
    EXPECT_TRUE(h.active(H::loading));
    EXPECT_FALSE(h.active(H::card));
    // 2.5 of 5 seconds is the midpoint, where a symmetric ease-in-out curve reaches 0.5; the
    // tolerance allows for the frame steps. The second wait brings the total to 5.1 seconds, past
    // the end, so the value must be exactly 1.
    h.wait(2.5f);
    EXPECT_NEAR(slider->value(), 0.5f, 0.05f) << "half way through an ease-in-out curve";
    h.wait(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST(LevelSelectionScript, TheNamingGateOpensTheHeroinePanelOfTheStory) {
    // A null figure means that the story opens the selection panel and no figure is checked.
    // Stories 12 and 14 open the customization panel instead, with the figure that carries their
    // own number.
    struct Case {
        int story;
        const char* panel;
        const char* figure;
    };
    const Case cases[] = {
        {3, "Canvas/CharacterSelectionPanel", nullptr},
        {11, "Canvas/CharacterSelectionPanel", nullptr},
        {12, "Canvas/AvatarCustomizationPanel", "Canvas/AvatarCustomizationPanel/Figures/AvatarGirl12"},
        {14, "Canvas/AvatarCustomizationPanel", "Canvas/AvatarCustomizationPanel/Figures/AvatarGirl14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        H h;
        StoreConstants::totalMoves.set(5);
        ASSERT_TRUE(h.open(c.story));
        ASSERT_TRUE(h.tap(H::payControl));

        EXPECT_TRUE(h.active(c.panel));
        EXPECT_FALSE(h.active(H::card));
        if (c.figure) {
            EXPECT_TRUE(h.active(c.figure));
        }
        // The dress name is built from the story number, for instance S12_You1Dress_Default, and
        // must be sent once only, as the panel opens.
        EXPECT_EQ(h.broadcastCount("WearDress S" + std::to_string(c.story) + "_You1Dress_Default"), 1);
        EXPECT_EQ(StoreConstants::totalMoves(), 5) << "nothing is paid before the name is saved";

        // The back control is ignored while the girls are on show.
        h.call([&] { h.script()->backButtonHandler(); });
        // Stories 3 and 11 show the selection panel, where the handler sends nothing. For 12 and
        // 14 the customization panel is open, and the message goes out as usual.
        EXPECT_EQ(h.broadcastCount("BackButtonTapped LevelSelection"), c.story < 12 ? 0 : 1);
    }
}

TEST(LevelSelectionScript, TheBackControlNamesTheScreenPartOnShow) {
    H h;
    ASSERT_TRUE(h.open(3));
    h.call([&] { h.script()->backButtonHandler(); });
    EXPECT_EQ(h.broadcasts.back(), "BackButtonTapped LevelSelection");
    // The message argument depends on the part on show: LevelSelection for the plain screen,
    // LevelSelectionNameSubmit once the name panel is open. The second check taps the real button,
    // so its link to the handler is covered too.
    h.call([&] { h.script()->showCharacterNamePanel(); });
    EXPECT_FALSE(h.active(H::selection));
    EXPECT_TRUE(h.active(H::namePanel));
    ASSERT_TRUE(h.tap("Canvas/TopBar/BackButton"));
    EXPECT_EQ(h.broadcasts.back(), "BackButtonTapped LevelSelectionNameSubmit");
}

TEST(LevelSelectionScript, DirectStartsSkipTheGates) {
    H h;
    h.addScene("Story2Scene");
    // All the gates are set against the player: no moves, no network, far more offline plays than
    // allowed and a heroine not named. The direct start must pass them and leave both counters as
    // they were.
    StoreConstants::totalMoves.set(0);
    h.engine().device().networkReachable = false;
    GameConstants::offlinePlays.set(50);
    ASSERT_TRUE(h.open(2));

    h.call([&] { h.script()->loadRequiredLevel(6); });
    EXPECT_EQ(h.engine().activeSceneName(), "Story2Scene");
    EXPECT_EQ(GameConstants::currentGameState, GameStates::STORY_MODE);
    EXPECT_EQ(GameConstants::currentChapterNumber(), 6);
    EXPECT_EQ(GameConstants::SelectedCharacter(), 1) << "a heroine is chosen when none was";
    EXPECT_TRUE(GameConstants::isUnlockedBuild);
    EXPECT_EQ(GameConstants::currentHiddenObjectLevelNumber(), 7) << "chapter 6 of story 2 plays level 7";
    // The chapter is started without being marked as paid, so a direct start does not unlock it
    // for ordinary play.
    EXPECT_FALSE(Prefs::hasKey(GameConstants::chapterStateKey(2, 6))) << "no key is written";
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
    EXPECT_EQ(GameConstants::offlinePlays(), 50);

    // A heroine chosen earlier is kept; the default of 1 fills in only when there was no choice.
    GameConstants::SelectedCharacter.set(3);
    ASSERT_TRUE(h.open(2));
    h.call([&] { h.script()->loadRequiredLevel(7); });
    EXPECT_EQ(GameConstants::SelectedCharacter(), 3);
    EXPECT_EQ(GameConstants::currentChapterNumber(), 7);

    // A chapter the story does not have is refused.
    ASSERT_TRUE(h.open(2));
    // The earlier direct starts logged scene loads too, so the log is emptied before checking that
    // the refused chapter logs none.
    engine::Log::clear();
    h.call([&] { h.script()->loadRequiredLevel(31); });
    EXPECT_EQ(h.engine().activeSceneName(), H::screen);
    EXPECT_TRUE(engine::Log::contains("story 2 has no chapter 31"));
    EXPECT_FALSE(engine::Log::contains("load scene"));
}

TEST(LevelSelectionScript, DirectHiddenObjectStartsPickTheStorysLevel) {
    struct Case {
        int story;
        int level;
        int stored;
    };
    // Stories 1 to 4 have six levels each in one running numbering, stored = (story - 1) * 6 +
    // level: story 3, level 6 gives 12 + 6 = 18, and story 4, level 3 gives 18 + 3 = 21. Story 5
    // falls outside it and gets 1, not 27.
    const Case cases[] = {{1, 2, 2}, {2, 1, 7}, {3, 6, 18}, {4, 3, 21}, {5, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        H h;
        h.addScene("HiddenObjectScene");
        ASSERT_TRUE(h.open(c.story));
        h.call([&] { h.script()->loadRequiredHiddenObjectLevel(c.level); });
        EXPECT_EQ(GameConstants::currentHiddenObjectLevelNumber(), c.stored);
        EXPECT_EQ(GameConstants::currentGameState, GameStates::HIDDEN_OBJECT_MODE);
        EXPECT_EQ(h.engine().activeSceneName(), "HiddenObjectScene");
    }
    H h;
    ASSERT_TRUE(h.open(1));
    // 0 and 7 are the nearest values outside the range of 1 to 6. A refusal must leave the stored
    // number at 1 and request no scene, while level 3 afterwards shows that valid calls still
    // work.
    for (int level : {0, 7}) {
        h.call([&] { h.script()->loadRequiredHiddenObjectLevel(level); });
        EXPECT_EQ(GameConstants::currentHiddenObjectLevelNumber(), 1) << "level " << level << " is refused";
    }
    EXPECT_FALSE(engine::Log::contains("load scene HiddenObjectScene"));
    h.call([&] { h.script()->loadRequiredHiddenObjectLevel(3); });
    EXPECT_EQ(GameConstants::currentHiddenObjectLevelNumber(), 3);
    EXPECT_TRUE(engine::Log::contains("load scene HiddenObjectScene"));
}

TEST(LevelSelectionScript, TheOutOfMovesPopupOffersTheMovesStoreAndTheVideo) {
    H h;
    named(3);
    StoreConstants::totalMoves.set(0);
    ASSERT_TRUE(h.open(3));
    ASSERT_TRUE(h.tap(H::payControl));
    ASSERT_TRUE(h.active(H::outOfMoves));

    ASSERT_TRUE(h.tap(H::outOfMoves + "/Window/WatchVideoButton"));
    EXPECT_TRUE(engine::Log::contains("rewarded video: \"moves_ingame\" asked by Story"));

    // The flag starts as true so that finding it false proves the tap cleared it: the store is to
    // open on moves, not coins.
    StoreConstants::showCoinScreen = true;
    ASSERT_TRUE(h.tap(H::outOfMoves + "/Window/GetMovesButton"));
    EXPECT_FALSE(StoreConstants::showCoinScreen);
    EXPECT_FALSE(h.active(H::outOfMoves));
    EXPECT_TRUE(h.active(H::card));
    EXPECT_TRUE(
        h.hasRecord("event out_of_coins_moves_popup_action(type=s:coins, story_name=s:TG, level=i:1, "
                    "action=s:buy)"));
    EXPECT_TRUE(h.hasRecord("event screen_button_tap(move_store=s:out_of_coins_popup)"));
    // The source is kept so that a purchase made in the store can be traced to this popup.
    EXPECT_EQ(StoreConstants::purchaseSource, "out_of_moves_popup");

    // The screen dims behind the store until the store closes.
    EXPECT_TRUE(h.active(H::storePanel));
    EXPECT_TRUE(h.engine().isSceneLoaded("Store"));
    EXPECT_EQ(h.engine().activeSceneName(), H::screen) << "the store opens on top";
    // The argument names the panel's owner; on this message the screen takes away its dimming
    // panel.
    h.call([&] { h.engine().messenger().broadcast("DisableBackPanel", std::string("Store")); });
    EXPECT_FALSE(h.active(H::storePanel));
}

TEST(LevelSelectionScript, HidePanelClosesThePopupsByName) {
    H h;
    ASSERT_TRUE(h.open(3));
    // Both popups are opened so that hiding one by name also shows that the other is left alone.
    for (const std::string& popup : {H::offline, H::reward}) h.find(popup)->setActive(true);
    h.call([&] { h.script()->hidePanel("reward"); });
    EXPECT_FALSE(h.active(H::reward));
    EXPECT_TRUE(h.active(H::offline));
    h.call([&] { h.script()->hidePanel("offline"); });
    EXPECT_FALSE(h.active(H::offline));
    // An unknown name changes no panel and is only logged.
    h.call([&] { h.script()->hidePanel("nothing"); });
    EXPECT_TRUE(engine::Log::contains("there is no panel \"nothing\""));
}

}  // namespace
