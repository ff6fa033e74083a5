/*
 * Pins down the game's saved progress: defaults, the exact key names, how values are kept apart by
 * story, and what survives a restart. It also covers the rules built on that data, such as story
 * unlocking, the story table and the hidden object chapters. Most tests create an engine, which
 * brings an empty store, and then set the current story before any per-story value, because that
 * story selects the key. Key names are compared literally, since a changed name would lose the
 * progress of existing players.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "state/AssetBundleConstants.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/support/TestEngine.h"

namespace {
using state::AssetBundleConstants;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using testing_support::TestEngine;

TEST(ProgressStore, AFreshInstallReadsTheDefaults) {
    TestEngine t;
    EXPECT_EQ(GameConstants::currentStoryNumber(), 1);
    EXPECT_EQ(GameConstants::currentPlayingStoryNumber(), 0);
    EXPECT_EQ(GameConstants::currentChapterNumber(), 1);
    EXPECT_EQ(GameConstants::currentHiddenObjectLevelNumber(), 1);
    EXPECT_EQ(GameConstants::InterstitialTimer(), 60);
    EXPECT_EQ(GameConstants::LastSavedScene(), "Scene 0");
    EXPECT_EQ(GameConstants::PlayerName(), "");
    EXPECT_EQ(GameConstants::SelectedCharacter(), 0);
    EXPECT_EQ(GameConstants::currentLanguage(), "");
    // The getters are wrapped in lambdas so the session and per-story flags can be checked in one
    // loop; a failure prints the index in this list.
    const std::vector<std::function<bool()>> booleans = {
        [] { return GameConstants::isStoryCompleted(); },
        [] { return GameConstants::isMovesGiven(); },
        [] { return GameConstants::isStoryNameGiven(); },
        [] { return GameConstants::hasOverriddenLanguage(); },
        [] { return GameConstants::newSession(); },
        [] { return GameConstants::newSessionForUpdate(); },
        [] { return GameConstants::isIAPBought(); },
        [] { return GameConstants::canCollectMove(); },
        [] { return GameConstants::turnedOnInternet(); },
        [] { return GameConstants::isStoryOrderFetched(); },
        [] { return GameConstants::isStory9Update(); },
        [] { return GameConstants::ConsentPopupShown(); },
        [] { return GameConstants::askLocationPermission(); },
    };
    for (size_t i = 0; i < booleans.size(); ++i) EXPECT_FALSE(booleans[i]()) << "boolean " << i;
    EXPECT_EQ(t->store().size(), 0u);  // reading writes nothing
}

// One write through a property and the key it must produce. The key for the other naming form is
// listed too, so a value stored under the wrong name is caught.
struct KeyCase {
    const char* property;
    int story;
    std::function<void()> write;
    const char* key;
    const char* notKey;  // the other form, which must not appear
};

TEST(ProgressStore, PerStoryKeysFollowTheCurrentStoryWithTheBareKeysOfStoriesOneAndTwo) {
    // The naming is irregular and has to stay so. Story 1 uses the bare key for the chapter and
    // the completed flag, story 2 for the player name and the selected character, while
    // `isMovesGiven` carries the story number even for story 1. The number may be a prefix, a
    // suffix or in the middle, as in `Story3currentChapterNumber`, `PlayerName12` and
    // `isStory2Completed`.
    const std::vector<KeyCase> cases = {
        {"currentChapterNumber", 1, [] { GameConstants::currentChapterNumber.set(7); },
         "currentChapterNumber", "Story1currentChapterNumber"},
        {"currentChapterNumber", 3, [] { GameConstants::currentChapterNumber.set(7); },
         "Story3currentChapterNumber", "currentChapterNumber"},
        {"currentChapterNumber", 12, [] { GameConstants::currentChapterNumber.set(7); },
         "Story12currentChapterNumber", "currentChapterNumber"},
        {"isStoryCompleted", 1, [] { GameConstants::isStoryCompleted.set(true); }, "isStoryCompleted",
         "isStory1Completed"},
        {"isStoryCompleted", 2, [] { GameConstants::isStoryCompleted.set(true); }, "isStory2Completed",
         "isStoryCompleted"},
        {"isMovesGiven", 1, [] { GameConstants::isMovesGiven.set(true); }, "Story1isMovesGiven",
         "isMovesGiven"},
        {"isStoryNameGiven", 1, [] { GameConstants::isStoryNameGiven.set(true); }, "isStory1NameGiven",
         "isStoryNameGiven"},
        {"SelectedCharacter", 2, [] { GameConstants::SelectedCharacter.set(2); }, "SelectedCharacter",
         "SelectedCharacter2"},
        {"SelectedCharacter", 1, [] { GameConstants::SelectedCharacter.set(2); }, "SelectedCharacter1",
         "SelectedCharacter"},
        {"PlayerName", 2, [] { GameConstants::PlayerName.set("Mia"); }, "PlayerName", "PlayerName2"},
        {"PlayerName", 12, [] { GameConstants::PlayerName.set("Mia"); }, "PlayerName12", "PlayerName"},
        {"LastSavedScene", 1, [] { GameConstants::LastSavedScene.set("Chapter3"); }, "LastSavedScene1",
         "LastSavedScene"},
        {"askedRateUsTranslationNumber", 5, [] { GameConstants::askedRateUsTranslationNumber.set(2); },
         "askedRateUsTranslationNumberfor5", "askedRateUsTranslationNumber5"},
        {"askedStoryFeedbackRateUsNumber", 14, [] { GameConstants::askedStoryFeedbackRateUsNumber.set(1); },
         "askedStoryFeedbackRateUsNumber14", "askedStoryFeedbackRateUsNumber"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " of story " + std::to_string(c.story));
        // A new engine for each case starts with an empty store, so keys from earlier cases can't
        // satisfy or break the checks.
        TestEngine t;
        // The story comes first, because the write below builds its key from it.
        GameConstants::currentStoryNumber.set(c.story);
        c.write();
        EXPECT_TRUE(Prefs::hasKey(c.key));
        EXPECT_FALSE(Prefs::hasKey(c.notKey));
        EXPECT_EQ(t->store().size(), 2u);  // currentStoryNumber and the property
    }
}

TEST(ProgressStore, PerStoryValuesAreKeptApartAndReadBackByStory) {
    TestEngine t;
    GameConstants::currentStoryNumber.set(2);
    GameConstants::PlayerName.set("Ava");
    GameConstants::currentChapterNumber.set(9);
    GameConstants::currentStoryNumber.set(1);
    GameConstants::PlayerName.set("Zoe");
    EXPECT_EQ(GameConstants::PlayerName(), "Zoe");
    // Story 1 has no stored chapter and reads 1; the 9 belongs to story 2.
    EXPECT_EQ(GameConstants::currentChapterNumber(), 1);
    EXPECT_EQ(GameConstants::PlayerName(2), "Ava");
    EXPECT_EQ(GameConstants::currentChapterNumber(2), 9);
    EXPECT_EQ(GameConstants::PlayerName(0), "Zoe");  // 0 is the current story
    // The two-argument setter writes for a given story without changing the current one, so the
    // current story 1 still reads as not completed.
    GameConstants::isStoryCompleted.set(3, true);
    EXPECT_TRUE(Prefs::getBool("isStory3Completed"));
    EXPECT_FALSE(GameConstants::isStoryCompleted());
}

TEST(ProgressStore, BooleansAreTrueOnlyForAStoredOne) {
    TestEngine t;
    struct Case {
        int stored;
        bool expected;
    };
    // A flag is true for exactly 1, not for any nonzero number, so 2 and -1 read as false.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Prefs::setInt("isIAPBought", c.stored);
        EXPECT_EQ(GameConstants::isIAPBought(), c.expected) << c.stored;
    }
    // A stored string is not converted: the text "1" does not count as the integer 1, and the flag
    // falls back to false.
    Prefs::setString("isIAPBought", "1");
    EXPECT_FALSE(GameConstants::isIAPBought());
    EXPECT_TRUE(Prefs::getBool("missing", true));
    EXPECT_FALSE(Prefs::getBool("missing"));
    GameConstants::isStory9Update.set(true);
    EXPECT_EQ(Prefs::getInt("StoryNineUpdate"), 1);
    GameConstants::isStory9Update.set(false);
    // Clearing a flag stores a 0 and does not remove the key. If the key were gone, the read would
    // return the fallback 7.
    EXPECT_EQ(Prefs::getInt("StoryNineUpdate", 7), 0);
}

TEST(ProgressStore, ValuesSurviveARestart) {
    TestEngine t;
    GameConstants::currentStoryNumber.set(6);
    GameConstants::currentChapterNumber.set(4);
    GameConstants::sessionCount.set(3);
    // The restart replaces the running engine but keeps its stored data.
    t.restart();
    EXPECT_EQ(GameConstants::currentStoryNumber(), 6);
    EXPECT_EQ(GameConstants::currentChapterNumber(), 4);
    EXPECT_EQ(GameConstants::sessionCount(), 3);
}

// Asking whether a story is unlocked can itself write. When the price is 0 or absent, the check
// stores the unlocked flag; when a price is set, it just reads the flag.
TEST(StoryUnlock, AStoryWithoutAPriceIsUnlockedForGood) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        bool unlocked;
        // Tells whether the flag's key exists after the check, whatever its value is.
        bool unlockKeyAfter;
    };
    // The last case has a key that exists but holds false, which shows that the value decides and
    // not the presence of the key. The case without a purchase must leave no key behind.
    const std::vector<Case> cases = {
        {"no price stored", [] {}, true, true},
        {"price 0 stored", [] { Prefs::setInt("CoinsForUnlockingStory5", 0); }, true, true},
        {"price 500, never unlocked", [] { Prefs::setInt("CoinsForUnlockingStory5", 500); }, false, false},
        {"price 500, bought",
         [] {
             Prefs::setInt("CoinsForUnlockingStory5", 500);
             Prefs::setBool("Story5Unlocked", true);
         },
         true, true},
        {"price 500, flag stored false",
         [] {
             Prefs::setInt("CoinsForUnlockingStory5", 500);
             Prefs::setBool("Story5Unlocked", false);
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        c.setup();
        EXPECT_EQ(GameConstants::checkIfStoryUnlocked(5), c.unlocked);
        EXPECT_EQ(Prefs::hasKey("Story5Unlocked"), c.unlockKeyAfter);
    }
}

TEST(StoryUnlock, AFreeStoryStaysUnlockedWhenItLaterGetsAPrice) {
    TestEngine t;
    state::DynamicConstants::setStoryUnlockPrice(2, 0);
    // This query is what makes the unlock permanent: it stores the flag while the price is still
    // 0. Without it, the price of 40 set next would lock the story.
    EXPECT_TRUE(GameConstants::checkIfStoryUnlocked(2));
    state::DynamicConstants::setStoryUnlockPrice(2, 40);
    EXPECT_TRUE(GameConstants::checkIfStoryUnlocked(2));
    EXPECT_TRUE(Prefs::getBool("Story2Unlocked"));
}

TEST(StoryTable, GivesEachStorysCodeTitleGenreAndChapters) {
    struct Row {
        int n;
        const char *code, *title, *genre, *analytics;
        int chapters;
    };
    // Numbers outside 1 to 14 give empty texts and a chapter count of 30, so callers get a usable
    // count even for an unknown story.
    const std::vector<Row> rows = {
        {1, "CTL", "Deruz Eriv Edar", "Drama, Comedy", "crazy_teen_life", 30},
        {2, "LLL", "Daver. Ovov. Adez.", "Romance", "love_latte_life", 30},
        {5, "TW", "Dadi'zo Divuzuzo...", "Adventure, Horror", "veva_ruz_avivared", 30},
        {7, "TS", "Zuv Udidor", "Romance, Drama", "zuv_udidor", 15},
        {9, "LC", "Vuze Durud", "Thriller, Drama", "love_coded", 52},
        {11, "LW", "Zovi Davi", "Drama", "love_wars", 30},
        {13, "ANA", "D Eduruda Vozivu", "Romance, Drama", "naughty_affair", 40},
        {14, "TP", "Zez Izivezod", "Horror, Drama", "zez_izivezod", 22},
        {15, "", "", "", "", 30},
        {-1, "", "", "", "", 30},
        {100, "", "", "", "", 30},
    };
    TestEngine t;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(GameConstants::getStoryName(r.n), r.code);
        EXPECT_EQ(GameConstants::getFullStoryName(r.n), r.title);
        EXPECT_EQ(GameConstants::getGenre(r.n), r.genre);
        EXPECT_EQ(GameConstants::getStoryAnalyticsName(r.n), r.analytics);
        EXPECT_EQ(GameConstants::totalChaptersInStory(r.n), r.chapters);
        // The same row is read again through story 0, which stands for the current story. An
        // out-of-range current story, such as 15, must give the same empty code as asking for 15
        // directly.
        GameConstants::currentStoryNumber.set(r.n);
        EXPECT_EQ(GameConstants::getStoryName(0), r.code);
        EXPECT_EQ(GameConstants::totalChaptersInStory(), r.chapters);
    }
    // Needs one code for each story up to `totalNumberOfStories`, in story order, because the loop
    // reads entry n - 1 for story n.
    const char* codes[] = {"CTL", "LLL", "TG",  "SSC", "TW", "SE",  "TS",
                           "TOL", "LC",  "LTN", "LW",  "CC", "ANA", "TP"};
    for (int n = 1; n <= GameConstants::totalNumberOfStories; ++n)
        EXPECT_EQ(GameConstants::getStoryName(n), codes[n - 1]);
}

TEST(StoryTable, TheCurrentStoryOutOfRangeGivesEmptyTextAndSceneNamesFollowTheStory) {
    TestEngine t;
    EXPECT_EQ(GameConstants::getSceneName(), "Story1Scene");
    GameConstants::currentStoryNumber.set(3);
    EXPECT_EQ(GameConstants::getSceneName(), "Story3Scene");
    // Story 0 resolves to the current story, 3, so this is that story's genre.
    EXPECT_EQ(GameConstants::getGenre(0), "Mystery, Thriller");
    GameConstants::currentStoryNumber.set(15);
    EXPECT_EQ(GameConstants::getGenre(0), "");
    EXPECT_EQ(GameConstants::getFullStoryName(15), "");
}

// The two lookups answer different questions and must not be merged. Story 1, chapter 5 has level
// 1 but is not flagged for analytics; story 3, chapter 21 is flagged but has no level, which
// belongs to chapter 22 instead.
TEST(HiddenObjectChapters, TheAnalyticsListAndTheLevelListDiffer) {
    struct Case {
        int story, chapter;
        bool analytics;
        int level;  // 0: no level
    };
    const std::vector<Case> cases = {
        {1, 5, false, 1},  {1, 8, true, 2},   {1, 21, false, 5}, {1, 26, true, 6},   {2, 6, true, 7},
        {2, 29, true, 12}, {3, 2, true, 13},  {3, 21, true, 0},  {3, 22, false, 17}, {3, 28, true, 18},
        {4, 5, true, 19},  {4, 28, true, 24}, {4, 1, false, 0},  {5, 8, false, 0},   {12, 5, false, 0},
        {0, 8, true, 2},  // 0 is the current story (1)
    };
    TestEngine t;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.chapter));
        EXPECT_EQ(GameConstants::isHiddenObject(c.story, c.chapter), c.analytics);
        // An absent level is turned into 0 for the comparison, which is unambiguous because levels
        // start at 1.
        EXPECT_EQ(GameConstants::hiddenObjectLevel(c.story, c.chapter).value_or(0), c.level);
    }
}

TEST(HiddenObjectChapters, EveryLevelFromOneToTwentyFourIsReachedOnce) {
    TestEngine t;
    // 25 slots let a level from 1 to 24 serve directly as the index; slot 0 stays unused.
    std::vector<int> hits(25, 0);
    for (int s = 1; s <= GameConstants::totalNumberOfStories; ++s)
        for (int c = 1; c <= 60; ++c)
            if (auto level = GameConstants::hiddenObjectLevel(s, c)) {
                // These are assertions and not expectations, because the level is used as an index
                // right after them.
                ASSERT_GE(*level, 1);
                ASSERT_LE(*level, 24);
                hits[*level]++;
            }
    // A count of 0 means a level no chapter leads to, and 2 means two chapters share one.
    for (int level = 1; level <= 24; ++level) EXPECT_EQ(hits[level], 1) << level;
}

TEST(HiddenObjectChapters, TheCurrentChapterDecides) {
    TestEngine t;
    // The story is switched before each chapter write, so chapter 5 is stored for story 1 and
    // chapter 21 for story 3.
    GameConstants::currentStoryNumber.set(1);
    GameConstants::currentChapterNumber.set(5);
    EXPECT_FALSE(GameConstants::isHiddenObject());
    GameConstants::currentStoryNumber.set(3);
    GameConstants::currentChapterNumber.set(21);
    EXPECT_TRUE(GameConstants::isHiddenObject());
}

TEST(AssetBundles, StoriesSixToElevenComeFromTheBackgroundPack) {
    // The range goes past both ends, so the edges 5 and 12 as well as zero, negative and unknown
    // story numbers are checked to be outside the pack.
    for (int n = -1; n <= 16; ++n)
        EXPECT_EQ(AssetBundleConstants::isInAssetBundle(n), n >= 6 && n <= 11) << n;
}

TEST(NetworkCheck, AnUnreachableNetworkShowsTheNativeAlert) {
    TestEngine t;
    // The first check runs with the network up, to show that a successful query opens no alert.
    EXPECT_TRUE(GameConstants::isNetConnected());
    EXPECT_TRUE(engine::NativeAlerts::history().empty());
    t->device().networkReachable = false;
    // The query has a side effect: a negative answer also opens the alert, so calling it
    // repeatedly is not a neutral act for the player.
    EXPECT_FALSE(GameConstants::isNetConnected());
    // The count is asserted first, since taking the front of an empty list would be undefined.
    ASSERT_EQ(engine::NativeAlerts::open().size(), 1u);
    const engine::NativeAlert& alert = engine::NativeAlerts::open().front();
    EXPECT_EQ(alert.title, "NO INTERNET CONNECTION");
    EXPECT_EQ(alert.message, "YOU ARE NOT CONNECTED TO INTERNET. TRY AGAIN LATER.");
    EXPECT_EQ(alert.button, "OK");
}

TEST(SessionFlags, EveryNewEngineStartsFromTheInitialValues) {
    TestEngine t;
    // These are static variables that would otherwise carry over from one engine to the next
    // within a process. Each is set to something other than its starting value so that the reset
    // can be seen.
    GameConstants::currentGameState = GameStates::GAME_END;
    GameConstants::isStoreLoaded = true;
    GameConstants::level_source = "end_screen";
    // This flag starts as true, unlike the other booleans here, so the test sets it to false.
    GameConstants::isShowingLocationPermission = false;
    GameConstants::isPNSURLOpened = true;
    GameConstants::isExitGamePopupActive = true;
    GameConstants::isInterstitialLoaded = true;
    GameConstants::isInterstitialRequested = true;
    GameConstants::isUnlockedBuild = true;
    GameConstants::hintsUsedInLevel = 3;
    GameConstants::timerUsedInLevel = 2;
    GameConstants::coinsUsedForHints = 10;
    GameConstants::coinsUsedForTimer = 20;
    t.restart();
    EXPECT_EQ(GameConstants::currentGameState, GameStates::INTRO);
    EXPECT_FALSE(GameConstants::isStoreLoaded);
    EXPECT_EQ(GameConstants::level_source, "");
    EXPECT_TRUE(GameConstants::isShowingLocationPermission);
    EXPECT_FALSE(GameConstants::isPNSURLOpened);
    EXPECT_FALSE(GameConstants::isExitGamePopupActive);
    EXPECT_FALSE(GameConstants::isInterstitialLoaded);
    EXPECT_FALSE(GameConstants::isInterstitialRequested);
    EXPECT_FALSE(GameConstants::isUnlockedBuild);
    EXPECT_EQ(GameConstants::hintsUsedInLevel, 0);
    EXPECT_EQ(GameConstants::timerUsedInLevel, 0);
    EXPECT_EQ(GameConstants::coinsUsedForHints, 0);
    EXPECT_EQ(GameConstants::coinsUsedForTimer, 0);
    // The number is pinned because the game state is also passed as a plain integer when it is set
    // by name.
    EXPECT_EQ(static_cast<int>(GameStates::GAME_STATE_NONE), 8);
}

TEST(Prefs, WithoutAnEngineReadsGiveDefaultsAndWritesAreDropped) {
    // The test makes sense only if engines from earlier tests are gone, so it stops here when one
    // is still current.
    ASSERT_FALSE(engine::Engine::hasCurrent());
    EXPECT_EQ(Prefs::getInt("x", 4), 4);
    EXPECT_TRUE(Prefs::getBool("x", true));
    Prefs::setInt("x", 1);
    // The write before this was dropped without an error, so the key does not exist.
    EXPECT_FALSE(Prefs::hasKey("x"));
    // Typed keys follow the same rule and give their default when there is no store to read.
    EXPECT_EQ(GameConstants::currentStoryNumber(), 1);
}

}  // namespace
