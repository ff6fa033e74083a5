/*
 * Drives the end screen through EndScreenHarness and checks the reward, the ways out of the
 * screen, the rating panels and the achievements. A test sets story, chapter and stored state
 * first, then calls open() and taps buttons or calls the script directly. It compares the active
 * panels and texts, the values in GameConstants, StoreConstants and Prefs, and the recorded
 * analytics events. Table tests build a new harness for each row. The stored chapter state links
 * the parts: 1 opens on Screen1 with the reward, 2 opens on Screen2 past it.
 */
#include "endscreen/EndScreenScript.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/Dialogs.h"
#include "engine/UrlOpener.h"
#include "platform/LocalMediationSdk.h"
#include "platform/VideoOverlay.h"
#include "screens/OrriBackButtonHelper.h"
#include "services/AchievementConstants.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/endscreen/EndScreenTestSupport.h"

namespace {

using endscreen::EndScreenScript;
using screens::OrriBackButtonHelper;
using services::AchievementConstants;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using state::StoreConstants;
using testing_support::EndScreenHarness;

class EndScreenScriptTest : public ::testing::Test {
  protected:
    // Stores the state that open() will find: chapter 1 collected, chapter 4 finished with its
    // reward still to collect, and 25 coins, so a collected reward of 10 shows as 35. Tests that
    // need another chapter or state set it before they open the screen.
    void SetUp() override {
        GameConstants::setChapterState(2, 1, 2);
        StoreConstants::totalCoins.set(25);
        StoreConstants::earnedCoins.set(25);
        StoreConstants::totalMoves.set(7);
        end.at(2, 4);
        GameConstants::setChapterState(2, 4, 1);
        // Not the first days after install: no rate-us popup in the way.
        end.installedDaysAgo(10);
    }

    EndScreenHarness end;
};

// ---------------------------------------------------------------- the reward, once per chapter

struct RewardCase {
    const char* name;
    int chapterStateBefore;  // 0 unpaid (direct start), 1 paid, 2 reward collected before
    bool videoWatched;       // the double-coins video paid out before collecting
    bool restartBeforeCollect;
    bool restartAfterCollect;
    int taps;  // taps on collect
    int coinsAdded;
    int doubledCount;
    bool startsOnSecondView;
};

TEST(EndScreenRewardTest, TheRewardIsPaidOncePerChapter) {
    const RewardCase cases[] = {
        {"first finish", 1, false, false, false, 1, 10, 0, false},
        {"a chapter started straight from the list", 0, false, false, false, 1, 10, 0, false},
        {"replay of a collected chapter", 2, false, false, false, 0, 0, 0, true},
        {"double-coins video", 1, true, false, false, 1, 20, 1, false},
        {"double tap on collect", 1, false, false, false, 2, 10, 0, false},
        {"restart on the screen before collecting", 1, false, true, false, 1, 10, 0, false},
        {"restart on the screen after collecting", 1, false, false, true, 1, 10, 0, false},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        EndScreenHarness run;
        StoreConstants::totalCoins.set(25);
        StoreConstants::earnedCoins.set(25);
        run.at(2, 4);
        GameConstants::setChapterState(2, 4, c.chapterStateBefore);
        run.installedDaysAgo(10);
        ASSERT_TRUE(run.open());
        if (c.restartBeforeCollect) {
            run.restart();
            ASSERT_TRUE(run.open());
        }
        EXPECT_EQ(run.active("Canvas/Screen2"), c.startsOnSecondView);
        EXPECT_EQ(run.active("Canvas/Screen1"), !c.startsOnSecondView);
        if (c.videoWatched) {
            // Calls the script's reward handler directly, without a video; EndScreenVideoTest
            // covers the way from the button through the ad. The label goes to 20 at once, while
            // the coins stay at 25 until collect.
            run.call([&] { run.endScreen()->doubleRewardGranted(); });
            EXPECT_EQ(run.text(EndScreenHarness::rewardLabel), "20");
            EXPECT_FALSE(run.active("Canvas/Screen1/Window/DoubleRewardButton"));
            EXPECT_EQ(StoreConstants::totalCoins(), 25) << "nothing is paid before collecting";
        }
        // Calling the handler skips the button, so a second tap arrives even when Screen1 has
        // already given way to Screen2. In the double tap row the balance must be 35, not 45.
        for (int i = 0; i < c.taps; ++i) run.call([&] { run.endScreen()->collectRewardHandler(); });
        run.frames(1);
        if (c.restartAfterCollect) {
            run.restart();
            ASSERT_TRUE(run.open());
            EXPECT_TRUE(run.active("Canvas/Screen2")) << "the screen entered again starts after the reward";
            run.call([&] { run.endScreen()->collectRewardHandler(); });
        }
        EXPECT_EQ(StoreConstants::totalCoins(), 25 + c.coinsAdded);
        EXPECT_EQ(StoreConstants::earnedCoins(), 25 + c.coinsAdded);
        EXPECT_EQ(GameConstants::DoubleCoinsCount(), c.doubledCount);
        // The || is evaluated before the ?:, so the expected state is 2 if coins were paid or the
        // chapter was collected before. Each row of this table meets one of the two.
        EXPECT_EQ(GameConstants::chapterState(2, 4), c.coinsAdded > 0 || c.chapterStateBefore == 2 ? 2 : 1);
        // A restart starts a new analytics session: it sees only the screen entered again, without a reward.
        const bool rewardSeen = !c.startsOnSecondView && !c.restartAfterCollect;
        // One event for each source of ten coins: 10 / 10 gives one, and the video row's 20 / 10
        // gives two, which are checked by name at the end.
        EXPECT_EQ(run.eventCount("total_coins_earned"), rewardSeen ? c.coinsAdded / 10 : 0);
        EXPECT_TRUE(run.active("Canvas/Screen2"));
        const int reported = rewardSeen ? c.coinsAdded : 0;
        // The report carries the balance after the reward. The video row expects 45 with
        // collect_reward 20; the row restarted after collecting expects 35 with 0, because the
        // reward belonged to the earlier session. In the replay row nothing is tapped, so the
        // report has to come without a collect.
        EXPECT_TRUE(run.hasRecord("event end_level(story_name=s:LLL, level=i:4, closing_coin_balance=i:" +
                                  std::to_string(25 + c.coinsAdded) +
                                  ", closing_move_balance=i:0, collect_reward=i:" + std::to_string(reported) +
                                  ")"))
            << testing::PrintToString(run.records());
        if (c.videoWatched) {
            EXPECT_TRUE(run.hasRecord("event total_coins_earned(levels=i:10)"));
            EXPECT_TRUE(run.hasRecord("event total_coins_earned(video=i:10)"));
            EXPECT_TRUE(run.hasRecord("property double_coin(value=s:1)"));
        }
    }
}

TEST_F(EndScreenScriptTest, TheCoinCounterCountsUpToTheNewBalance) {
    ASSERT_TRUE(end.open());
    EXPECT_EQ(end.text(EndScreenHarness::coinCounter), "25");
    ASSERT_TRUE(end.tap(EndScreenHarness::collect));
    // At 0.4 seconds the count is under way, strictly between 25 and 35; at 1.6 seconds in total
    // it has arrived. Reading both catches a counter that jumps as well as one that stops short.
    end.wait(0.4f);
    int shown = std::stoi(end.text(EndScreenHarness::coinCounter));
    EXPECT_GT(shown, 25);
    EXPECT_LT(shown, 35);
    EXPECT_TRUE(end.active("Canvas/CoinBurst"));
    end.wait(1.2f);
    EXPECT_EQ(end.text(EndScreenHarness::coinCounter), "35");
    EXPECT_EQ(end.text("Canvas/Screen2/Window/Collected/Amount"), "+10");
}

// The event's name says level 1, yet it is logged here for an end screen opened on chapter 4. The
// second open() follows without a restart, so the count of 1 covers both visits.
TEST_F(EndScreenScriptTest, EnteringTheScreenDeletesTheStorysSavePointsAndReportsTheFirstEndOnce) {
    Prefs::setString("Story2saveDataKey", "{\"savePoints\": []}");
    ASSERT_TRUE(end.open());
    EXPECT_FALSE(Prefs::hasKey("Story2saveDataKey"));
    EXPECT_EQ(GameConstants::currentGameState, GameStates::GAME_END);
    EXPECT_TRUE(end.hasRecord("event ftue_end_level_1(tap=s:tap)"));
    EXPECT_TRUE(end.hasRecord("event screen(end_screen=s:tap)"));
    ASSERT_TRUE(end.open());
    EXPECT_EQ(end.eventCount("ftue_end_level_1"), 1);
}

TEST(EndScreenVideoTest, TheDoubleCoinsVideoDoublesTheRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        platform::VideoOverlay::Ending ending;
        bool available;
        int coinsAdded;
        const char* alert;  // "" for none
    };
    const Case cases[] = {
        {"watched to the end", platform::VideoOverlay::Ending::WatchToEnd, true, 20, ""},
        {"closed early", platform::VideoOverlay::Ending::CloseEarly, true, 10, ""},
        {"no video to show", platform::VideoOverlay::Ending::WatchToEnd, false, 10, "No Video Available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndScreenHarness run;
        run.startAdManager();
        run.at(2, 4);
        GameConstants::setChapterState(2, 4, 1);
        run.installedDaysAgo(10);
        ASSERT_TRUE(run.open());
        // The cast to a reference throws bad_cast if the mediation service is not the local one,
        // so a row cannot go on with settings that reach nobody. The ending and the fill are set
        // before the tap that asks for the video.
        auto& videos = dynamic_cast<platform::LocalMediationSdk&>(platform::Platform::mediation());
        videos.ending = c.ending;
        if (!c.available) videos.fill = platform::LocalMediationSdk::Fill::NoFill;
        engine::NativeAlerts::reset();
        ASSERT_TRUE(run.tap("Canvas/Screen1/Window/DoubleRewardButton"));
        run.wait(platform::VideoOverlay::kLength + 1);
        EXPECT_EQ(run.text(EndScreenHarness::rewardLabel), c.coinsAdded == 20 ? "20" : "10");
        EXPECT_EQ(run.active("Canvas/Screen1/Window/DoubleRewardButton"), c.coinsAdded != 20);
        EXPECT_EQ(StoreConstants::totalCoins(), 0) << "nothing is paid before collecting";
        if (*c.alert) {
            ASSERT_FALSE(engine::NativeAlerts::history().empty());
            EXPECT_EQ(engine::NativeAlerts::history().back().title, c.alert);
        }
        ASSERT_TRUE(run.tap(EndScreenHarness::collect));
        EXPECT_EQ(StoreConstants::totalCoins(), c.coinsAdded);
        EXPECT_EQ(GameConstants::DoubleCoinsCount(), c.coinsAdded == 20 ? 1 : 0);
    }
}

// A child process plays chapter after chapter to its end screen and collects, and is killed at a moment
// of the parent's choosing; the reopened store always holds every collected reward with its mark and no
// reward without one.
TEST(EndScreenRewardKillTest, AKillNeverSplitsTheRewardFromItsMark) {
    // Three rounds kill later and later: after 3, 10 and 17 reported chapters, plus a delay of 0,
    // 1.5 and 3 milliseconds, so that the kill can land at different points of a chapter's work.
    for (int round = 0; round < 3; ++round) {
        testing_support::TempDir dir;
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            EndScreenHarness run(dir.path());
            for (int chapter = 1; chapter <= 30; ++chapter) {
                run.at(2, chapter);
                if (!run.open()) _exit(2);
                run.call([&] { run.endScreen()->collectRewardHandler(); });
                // The chapter number goes out after collect has returned, so every number the
                // parent reads stands for a reward that must be in the store. _exit ends the child
                // at once, without running the rest of the test program or its exit handlers in
                // the copy.
                if (write(pipefd[1], &chapter, sizeof chapter) != sizeof chapter) _exit(1);
            }
            _exit(0);
        }
        // If the parent kept its own write end open, the reads below would not come to an end of
        // file after the child's death but would block.
        close(pipefd[1]);
        int last = 0, value;
        while (last < 3 + round * 7 && read(pipefd[0], &value, sizeof value) == sizeof value) last = value;
        usleep(static_cast<useconds_t>(round * 1500));
        // The loop after the kill empties the pipe: numbers written before the child died still
        // count as reported.
        kill(child, SIGKILL);
        while (read(pipefd[0], &value, sizeof value) == sizeof value) last = value;
        close(pipefd[0]);
        int status;
        // Waiting for the child makes sure that it is gone before the parent opens the same
        // folder.
        waitpid(child, &status, 0);

        EndScreenHarness after(dir.path());
        int collected = 0;
        for (int chapter = 1; chapter <= 30; ++chapter)
            collected += GameConstants::chapterState(2, chapter) == 2;
        // More may be collected than reported, when the kill falls between collect and the write.
        // Coins and marks must match exactly: with 10 reported and 11 marked, both balances have
        // to be 110. A payment without its mark would give more, a mark without its payment less.
        EXPECT_GE(collected, last) << "a reported reward was lost";
        EXPECT_EQ(StoreConstants::totalCoins(), 10 * collected);
        EXPECT_EQ(StoreConstants::earnedCoins(), 10 * collected);
    }
}

// ---------------------------------------------------------------- navigation

TEST_F(EndScreenScriptTest, NextOpensTheFollowingChapterOnceEvenWhenTappedTwice) {
    ASSERT_TRUE(end.open());
    ASSERT_TRUE(end.tap(EndScreenHarness::collect));
    // Both calls run inside one call(), with no frame between them, so the second arrives before
    // the scene has changed. The chapter must go from 4 to 5, not 6, with one tap event.
    end.call([&] {
        end.endScreen()->loadNextChapter();
        end.endScreen()->loadNextChapter();
    });
    end.frames(2);
    EXPECT_EQ(end.engine().activeSceneName(), "LevelSelectionScreen");
    EXPECT_EQ(GameConstants::currentChapterNumber(2), 5);
    EXPECT_EQ(GameConstants::level_source, "end_screen");
    EXPECT_EQ(end.eventCount("screen_button_tap"), 1);
}

TEST_F(EndScreenScriptTest, NextOnTheLastChapterCompletesTheStory) {
    end.at(2, 30);
    GameConstants::setChapterState(2, 30, 2);
    GameConstants::isStoryNameGiven.set(2, true);
    ASSERT_TRUE(end.open());
    ASSERT_TRUE(end.tap(EndScreenHarness::next));
    end.frames(1);
    EXPECT_EQ(end.engine().activeSceneName(), "ChapterSelectionScreen");
    // Story 2 ends with chapter 30, so there is no following one: the story is marked complete,
    // goes back to chapter 1 and forgets that a name was given.
    EXPECT_TRUE(GameConstants::isStoryCompleted(2));
    EXPECT_EQ(GameConstants::currentChapterNumber(2), 1);
    EXPECT_FALSE(GameConstants::isStoryNameGiven(2));
    EXPECT_TRUE(Prefs::hasKey(AchievementConstants::DILIGENT_READER));
}

TEST_F(EndScreenScriptTest, HomeAndReplay) {
    ASSERT_TRUE(end.open());
    ASSERT_TRUE(end.tap(EndScreenHarness::collect));
    ASSERT_TRUE(end.tap(EndScreenHarness::replay));
    end.frames(1);
    EXPECT_EQ(end.engine().activeSceneName(), "Story2Scene");
    EXPECT_EQ(GameConstants::level_source, "replay_end_screen");
    EXPECT_TRUE(end.hasRecord("event screen_button_tap(replay=s:end_screen)"));

    // The chapter is still 4, now with state 2, so the screen opens past the reward. Home then
    // moves it on to 5.
    ASSERT_TRUE(end.open());
    EXPECT_TRUE(end.active("Canvas/Screen2"));
    EXPECT_FALSE(end.active("Canvas/Screen2/Window/Collected")) << "no reward line on a replay";
    ASSERT_TRUE(end.tap(EndScreenHarness::home));
    end.frames(1);
    EXPECT_EQ(end.engine().activeSceneName(), "ChapterSelectionScreen");
    EXPECT_EQ(GameConstants::currentChapterNumber(2), 5);
    // The chapter moves on before the report, so the report names the next chapter.
    EXPECT_TRUE(end.hasRecord("event abandon_level(story_name=s:LLL, level=i:5, source=s:endscreen_home)"))
        << testing::PrintToString(end.records());
    EXPECT_TRUE(end.hasRecord("event screen_button_tap(home=s:end_screen)"));
}

TEST_F(EndScreenScriptTest, ShareOpensTheMessagingLinkOnlyWithANetwork) {
    ASSERT_TRUE(end.open());
    ASSERT_TRUE(end.tap(EndScreenHarness::collect));
    engine::UrlOpener::reset();
    engine::NativeAlerts::reset();
    // The network goes away after the screen has opened, so the check has to happen at the tap.
    end.engine().device().networkReachable = false;
    ASSERT_TRUE(end.tap("Canvas/Screen2/Window/ButtonRow/ShareButton"));
    EXPECT_TRUE(engine::UrlOpener::history().empty());
    ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::history()[0].title, "NO INTERNET CONNECTION");
    end.engine().device().networkReachable = true;
    ASSERT_TRUE(end.tap("Canvas/Screen2/Window/ButtonRow/ShareButton"));
    ASSERT_EQ(engine::UrlOpener::history().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::history()[0].rfind("whatsapp://send?text=Live%20a%20crazy%20adventure", 0),
              0u);
    EXPECT_NE(engine::UrlOpener::history()[0].find("here%20https%3A%2F%2Forri.link%2Fstarling-diaries"),
              std::string::npos);
}

// ---------------------------------------------------------------- the rate-us popup

struct RateUsCase {
    const char* name;
    int installedDaysAgo;
    int popupCount;
    bool rated;       // "RateUsDone"
    bool shownToday;  // the popup of today's install day was shown already
    bool network;
    bool shows;
};

// Each refusing row fails one condition and meets the others: day 4 has a popup count of 2, the
// row with a count of 4 is on day 2, and the offline row is a first day with nothing shown yet. A
// condition that got lost would therefore show up in its own row.
TEST(EndScreenRateUsTest, ThePopupShowsOnceOnEachOfTheFirstThreeInstallDays) {
    const RateUsCase cases[] = {
        {"install day 1", 0, 0, false, false, true, true},
        {"install day 2", 1, 1, false, false, true, true},
        {"install day 3", 2, 2, false, false, true, true},
        {"install day 4", 3, 2, false, false, true, false},
        {"the popup of today was shown", 0, 1, false, true, true, false},
        {"rated already", 1, 1, true, false, true, false},
        {"shown more than three times", 1, 4, false, false, true, false},
        {"no network", 0, 0, false, false, false, false},
    };
    for (const RateUsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EndScreenHarness run;
        run.at(2, 4);
        run.installedDaysAgo(c.installedDaysAgo);
        const int day = c.installedDaysAgo + 1;
        Prefs::setInt(EndScreenScript::rateUsPopupCountKey, c.popupCount);
        Prefs::setBool(EndScreenScript::rateUsDoneKey, c.rated);
        if (c.shownToday) Prefs::setBool(EndScreenScript::rateUsShownDayKey(day), true);
        run.engine().device().networkReachable = c.network;
        ASSERT_TRUE(run.open());
        EXPECT_EQ(run.active("Canvas/RateUsPanel"), c.shows);
        EXPECT_EQ(EndScreenScript::showingApprater, c.shows);
        EXPECT_EQ(run.eventCount("rateus"), c.shows ? 1 : 0);
        EXPECT_EQ(Prefs::getInt(EndScreenScript::rateUsPopupCountKey), c.popupCount + (c.shows ? 1 : 0));
        if (c.shows) {
            EXPECT_TRUE(Prefs::getBool(EndScreenScript::rateUsShownDayKey(day)));
        }
    }
}

TEST(EndScreenRateUsTest, LaterAsksAgainTomorrowWhileARatingEndsTheSchedule) {
    EndScreenHarness run;
    run.at(2, 4);
    run.installedDaysAgo(0);
    ASSERT_TRUE(run.open());
    ASSERT_TRUE(run.active("Canvas/RateUsPanel"));
    // The back key answers "later".
    run.back();
    EXPECT_FALSE(run.active("Canvas/RateUsPanel"));
    EXPECT_FALSE(EndScreenScript::showingApprater);
    EXPECT_TRUE(run.hasRecord("event rateus(action=s:later)"));
    EXPECT_FALSE(Prefs::getBool(EndScreenScript::rateUsDoneKey));
    // The count stands at one and no rating was given, so it is the key of day 1 that keeps the
    // popup away.
    ASSERT_TRUE(run.open());
    EXPECT_FALSE(run.active("Canvas/RateUsPanel")) << "a second chapter end on the same day";

    // Moving the install date back by a day makes today day 2, whose key is not set yet.
    run.installedDaysAgo(1);
    ASSERT_TRUE(run.open());
    ASSERT_TRUE(run.active("Canvas/RateUsPanel")) << "the next install day asks again";
    engine::UrlOpener::reset();
    ASSERT_TRUE(run.tap("Canvas/RateUsPanel/Window/ThumbsUpButton"));
    EXPECT_EQ(engine::UrlOpener::history(),
              std::vector<std::string>{"market://details?id=com.orri.starlingdiaries"});
    EXPECT_TRUE(run.hasRecord("event rateus(action=s:rate_now)"));
    EXPECT_TRUE(Prefs::getBool(EndScreenScript::rateUsDoneKey));

    // Day 3 would still be in the schedule, and its key is unset, so the done mark alone holds the
    // popup back.
    run.installedDaysAgo(2);
    ASSERT_TRUE(run.open());
    EXPECT_FALSE(run.active("Canvas/RateUsPanel")) << "no popup after rating";
}

TEST(EndScreenRateUsTest, ThumbsDownOpensTheFeedbackForm) {
    EndScreenHarness run;
    run.at(2, 4);
    run.installedDaysAgo(0);
    ASSERT_TRUE(run.open());
    ASSERT_TRUE(run.tap("Canvas/RateUsPanel/Window/ThumbsDownButton"));
    EXPECT_FALSE(run.active("Canvas/RateUsPanel"));
    EXPECT_TRUE(run.active("Canvas/FeedbackPanel"));
    EXPECT_TRUE(OrriBackButtonHelper::isFeedBackOn);
    // Choosing the form ends the schedule just as a store rating does, even if the form is closed
    // without sending anything, as here.
    EXPECT_TRUE(Prefs::getBool(EndScreenScript::rateUsDoneKey));
    EXPECT_TRUE(run.hasRecord("event rateus(action=s:feedback)"));
    EXPECT_TRUE(run.hasRecord("event feedback(action=s:open)"));
    EXPECT_TRUE(run.hasRecord("event feedback(source=s:rateus_popup)"));
    // Back closes the form.
    run.back();
    EXPECT_FALSE(run.active("Canvas/FeedbackPanel"));
    EXPECT_FALSE(OrriBackButtonHelper::isFeedBackOn);
}

// ---------------------------------------------------------------- the rating panels offered after the reward

struct OfferCase {
    const char* name;
    const char* language;
    int story;
    int chapter;
    int translationAsked;
    int storyRated;
    bool network;
    bool translationPanel;
    bool storyPanel;
};

// The rows cover two panels. The translation panel shows for chapters 5 and 10 in a language other
// than English, until it has been asked twice for the story. The story panel shows for the last
// chapter, 30 in story 2 and 15 in story 7, unless the story was rated. Story 7's row is in German
// and still expects the story panel alone.
TEST(EndScreenOfferTest, TheRatingPanelsAreOfferedAMomentAfterCollecting) {
    const OfferCase cases[] = {
        {"chapter 5 in French", "French", 2, 5, 0, 0, true, true, false},
        {"chapter 10 in Russian", "Russian", 3, 10, 1, 0, true, true, false},
        {"chapter 6 in French", "French", 2, 6, 0, 0, true, false, false},
        {"chapter 5 in English", "English", 2, 5, 0, 0, true, false, false},
        {"asked twice for the story", "French", 3, 5, 2, 0, true, false, false},
        {"the last chapter", "English", 2, 30, 0, 0, true, false, true},
        {"the last chapter of story 7", "German", 7, 15, 0, 0, true, false, true},
        {"the story was rated", "English", 2, 30, 0, 1, true, false, false},
        {"no network", "French", 2, 5, 0, 0, false, false, false},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        EndScreenHarness run;
        run.at(c.story, c.chapter);
        run.installedDaysAgo(10);
        GameConstants::currentLanguage.set(c.language);
        GameConstants::askedRateUsTranslationNumber.set(c.story, c.translationAsked);
        GameConstants::askedStoryFeedbackRateUsNumber.set(c.story, c.storyRated);
        ASSERT_TRUE(run.open());
        // The network changes after open() and before collect, so the offline row tests a check
        // made at the tap or later.
        run.engine().device().networkReachable = c.network;
        ASSERT_TRUE(run.tap(EndScreenHarness::collect));
        run.wait(1.3f);
        EXPECT_FALSE(run.active("Canvas/RateTranslationPanel")) << "not before 1.5 seconds";
        run.wait(0.3f);
        EXPECT_EQ(run.active("Canvas/RateTranslationPanel"), c.translationPanel);
        EXPECT_EQ(run.active("Canvas/StoryFeedbackPanel"), c.storyPanel);
        EXPECT_EQ(GameConstants::askedRateUsTranslationNumber(c.story),
                  c.translationAsked + (c.translationPanel ? 1 : 0));
        EXPECT_EQ(OrriBackButtonHelper::isFeedBackOn, c.translationPanel || c.storyPanel);
    }
}

// ---------------------------------------------------------------- achievements of the end screen

TEST(EndScreenAchievementsTest, ChapterAchievementsUnlockOnceAndOnlyWhileSignedIn) {
    {
        // Story 2 chapter 5: "Fastest Five!" on the screen and again on next; the service hears it once.
        EndScreenHarness end;
        end.installedDaysAgo(10);
        end.at(2, 5);
        GameConstants::setChapterState(2, 5, 1);
        ASSERT_TRUE(end.open());
        EXPECT_EQ(Prefs::getInt(AchievementConstants::FASTEST_FIVE), 1);
        ASSERT_TRUE(end.tap(EndScreenHarness::collect));
        ASSERT_TRUE(end.tap(EndScreenHarness::next));
        end.frames(1);
        // Next moved the story on to chapter 6, so chapter 5 has to be set again. The first visit,
        // the next button and this replay each give a chance to unlock; the list must still hold
        // one notice.
        end.at(2, 5);
        ASSERT_TRUE(end.open());  // a replay
        EXPECT_EQ(end.achievements().notices, std::vector<std::string>{AchievementConstants::FASTEST_FIVE});
    }

    // Signed out: nothing is unlocked and nothing remembered.
    EndScreenHarness signedOut;
    signedOut.achievements().signedIn = false;
    Prefs::deleteKey(platform::LocalAchievementsService::signedInKey());
    signedOut.at(1, 1);
    ASSERT_TRUE(signedOut.open());
    EXPECT_FALSE(Prefs::hasKey(AchievementConstants::THE_EARLY_READER));
    EXPECT_TRUE(signedOut.achievements().notices.empty());
}

struct HiddenObjectCase {
    int story;
    int chapter;
    const std::string* achievement;  // nullptr: none
};

TEST(EndScreenAchievementsTest, HiddenObjectChapterEndsUnlockTheirAchievementAndClearTheRoundsPrices) {
    const HiddenObjectCase cases[] = {
        {4, 5, &AchievementConstants::KEEN_EYE},
        {2, 23, &AchievementConstants::DETECTIVE_EXTRAORDINAIRE},
        {3, 21, &AchievementConstants::AGENT_TO_THE_RESCUE},
        {4, 25, &AchievementConstants::THE_HEIST_PRO},
        {1, 5, nullptr},  // sets a hidden-object level, yet is not counted as a hidden-object chapter
        {2, 6, nullptr},
    };
    for (const HiddenObjectCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.chapter));
        EndScreenHarness run;
        run.at(c.story, c.chapter);
        run.installedDaysAgo(10);
        // The values a hidden-object round would have left behind, set before open() so that the
        // report and the clearing have something to work on.
        GameConstants::hintsUsedInLevel = 2;
        GameConstants::coinsUsedForHints = 10;
        GameConstants::timerUsedInLevel = 1;
        GameConstants::coinsUsedForTimer = 25;
        ASSERT_TRUE(run.open());
        ASSERT_TRUE(run.tap(EndScreenHarness::collect));
        const bool hidden = GameConstants::isHiddenObject(c.story, c.chapter);
        if (c.achievement) {
            EXPECT_EQ(Prefs::getInt(*c.achievement), 1);
        }
        // Counts the four hidden-object ids alone, since a chapter can unlock other achievements
        // too, as chapter 5 of story 2 does above with FASTEST_FIVE. Each match adds 1, so a
        // second notice for the same id would fail the row.
        int hiddenObjectNotices = 0;
        for (const std::string& id : run.achievements().notices)
            for (const std::string* a :
                 {&AchievementConstants::KEEN_EYE, &AchievementConstants::DETECTIVE_EXTRAORDINAIRE,
                  &AchievementConstants::AGENT_TO_THE_RESCUE, &AchievementConstants::THE_HEIST_PRO})
                hiddenObjectNotices += id == *a;
        EXPECT_EQ(hiddenObjectNotices, c.achievement ? 1 : 0);
        EXPECT_EQ(GameConstants::coinsUsedForHints, hidden ? 0 : 10);
        EXPECT_EQ(GameConstants::coinsUsedForTimer, hidden ? 0 : 25);
        if (hidden) {
            // The report holds the costs of 10 and 25 although both are 0 by now, so they have to
            // be read before they are cleared. The closing balance of 10 is the reward on a start
            // of 0.
            EXPECT_TRUE(
                run.hasRecord("event end_level(story_name=s:" + GameConstants::getStoryName(c.story) +
                              ", level=i:" + std::to_string(c.chapter) +
                              ", closing_coin_balance=i:10, closing_move_balance=i:0, collect_reward=i:10"
                              ", hints_used=i:2, hints_cost=i:10, time_increased=i:1, time_cost=i:25)"))
                << testing::PrintToString(run.records());
        }
    }
}

}  // namespace
