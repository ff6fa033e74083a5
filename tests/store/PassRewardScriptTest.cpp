/*
 * Drives the free-move countdown through a simulated screen and a device clock set by hand.
 * TimerStart stores the start in Prefs and marks the countdown as pending; from then on the script
 * judges by that start and the clock, so payment falls due by time passed and not by frames
 * counted. Because the start is stored, a countdown outlives both a reopened screen and an engine
 * restart. The tests move the clock first and then run a frame or open the screen, which lets the
 * script notice the new time.
 */
#include "store/PassRewardScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "store/FreeMovesCountdown.h"
#include "tests/store/FreeMovesTestSupport.h"

namespace {

using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using store::FreeMovesCountdown;
using testing_support::FreeMovesHarness;

// The harness constant is an inline static defined earlier in this translation unit, so it is
// built before this copy is made.
const std::string timeKeeper = FreeMovesHarness::timeKeeper;

class FreeMovesTest : public ::testing::Test {
  protected:
    // The player is out of moves on the chapter list, and the popup starts the countdown.
    void startCountdownAt(int year, int month, int day, int hour, int minute, int second) {
        h.setClock(year, month, day, hour, minute, second);
        // ASSERT_TRUE needs a void function, and a failure leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(h.open());
        h.timerStart();
        h.frame();
    }
    // Gives hour, minute and second first, then day, month and year, which is not the field order
    // of DateTime.
    std::vector<int> storedStart() {
        return {Prefs::getInt("CurrentHour"), Prefs::getInt("CurrentMinute"), Prefs::getInt("CurrentSeconds"),
                Prefs::getInt("CurrentDay"),  Prefs::getInt("CurrentMonth"),  Prefs::getInt("CurrentYear")};
    }

    FreeMovesHarness h;
};

TEST_F(FreeMovesTest, TheCaptionSpeaksThePlayersLanguage) {
    h.language = "French";
    startCountdownAt(2027, 3, 5, 10, 15, 20);
    EXPECT_EQ(h.textOf("Canvas/OutOfMovesPopup/Caption"), "2 COUPS OFFERTS DANS");
}

TEST_F(FreeMovesTest, TimerStartStoresTheStartAndShowsTheFullHour) {
    startCountdownAt(2027, 3, 5, 10, 15, 20);
    EXPECT_EQ(storedStart(), (std::vector<int>{10, 15, 20, 5, 3, 2027}));
    EXPECT_TRUE(Prefs::getBool("VideoTimer"));
    EXPECT_TRUE(GameConstants::canCollectMove());
    EXPECT_TRUE(h.active(timeKeeper));
    EXPECT_EQ(h.textOf("Canvas/OutOfMovesPopup/Caption"), "GET 2 MOVES IN");
    EXPECT_EQ(h.display(), "0: 59: 59");
}

TEST_F(FreeMovesTest, MovesArePaidOnceWhenTheHourIsUp) {
    StoreConstants::totalMoves.set(0);
    startCountdownAt(2027, 3, 5, 10, 15, 20);

    // The readout runs a second ahead of the payment: with 3599 of 3600 seconds gone it already
    // reads zero, yet nothing is paid until the full hour has passed.
    h.advance(3599);  // 11:15:19
    h.frame();
    EXPECT_EQ(h.display(), "0: 0: 0");
    EXPECT_EQ(StoreConstants::totalMoves(), 0);

    h.advance(1);  // 11:15:20
    h.frame();
    EXPECT_EQ(StoreConstants::totalMoves(), 2);
    EXPECT_FALSE(GameConstants::canCollectMove());
    EXPECT_FALSE(Prefs::getBool("VideoTimer"));
    EXPECT_FALSE(h.active(timeKeeper));

    // Nothing more: later frames, a stray "AwardTimer", reopening the screen.
    h.advance(7200);
    h.frame();
    h.engine().dispatch([&] { h.engine().messenger().broadcast("AwardTimer", std::string()); });
    ASSERT_TRUE(h.open());
    EXPECT_EQ(StoreConstants::totalMoves(), 2);
}

TEST_F(FreeMovesTest, ARunningCountdownIsNotRestartedByAnotherTimerStart) {
    startCountdownAt(2027, 3, 5, 10, 15, 20);
    // Half the hour is gone: 3600 - 1800 leaves 1800 seconds, shown as 29 minutes 59. A restarted
    // countdown would show 59 minutes 59 and store 10:45:20 as its start.
    h.advance(1800);
    h.timerStart();
    h.frame();
    EXPECT_EQ(storedStart(), (std::vector<int>{10, 15, 20, 5, 3, 2027}));
    EXPECT_EQ(h.display(), "0: 29: 59");
}

TEST_F(FreeMovesTest, CountdownSurvivesARestartAndPaysWhenTheScreenOpensAfterTheHours) {
    state::DynamicConstants::freeMovesTime.set(3);
    state::DynamicConstants::timerMovesAward.set(4);
    StoreConstants::totalMoves.set(0);
    startCountdownAt(2027, 3, 5, 22, 0, 0);
    EXPECT_EQ(h.textOf("Canvas/OutOfMovesPopup/Caption"), "GET 4 MOVES IN");
    EXPECT_EQ(h.display(), "2: 59: 59");

    // The stored start and both settings outlast the restart, while the scene source has to be
    // added again, which the harness does.
    h.restart();
    h.advance(2 * 3600);  // 00:00 the next day: one hour to go
    ASSERT_TRUE(h.open());
    h.frame();
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
    EXPECT_EQ(h.display(), "0: 59: 59");

    h.restart();
    h.advance(3600);
    ASSERT_TRUE(h.open());
    EXPECT_EQ(StoreConstants::totalMoves(), 4);
    EXPECT_FALSE(h.active(timeKeeper));
    EXPECT_FALSE(GameConstants::canCollectMove());
}

TEST_F(FreeMovesTest, OpeningTheScreenDecidesByTheTimePassedSinceTheStart) {
    struct Case {
        const char* name;
        FreeMovesCountdown::DateTime start, check;
        bool paid;
    };
    // Comparing clock hours alone would fail here: two days later the clock reads 09:00, earlier
    // than the start at 10:00, though 47 hours have gone. From 23:30 to 00:40 is 70 minutes and
    // pays; from 23:50 to 00:05 over the new year is 15 minutes and does not.
    const std::vector<Case> cases = {
        {"two days later", {2027, 3, 5, 10, 0, 0}, {2027, 3, 7, 9, 0, 0}, true},
        {"a day and a half hour later", {2027, 3, 5, 10, 0, 0}, {2027, 3, 6, 10, 30, 0}, true},
        {"over midnight, past the hour", {2027, 3, 5, 23, 30, 0}, {2027, 3, 6, 0, 40, 0}, true},
        {"over the month's end, within the hour", {2027, 1, 31, 23, 30, 0}, {2027, 2, 1, 0, 10, 0}, false},
        {"over the new year, within the hour", {2027, 12, 31, 23, 50, 0}, {2028, 1, 1, 0, 5, 0}, false},
        {"same hour", {2027, 3, 5, 10, 0, 0}, {2027, 3, 5, 10, 59, 59}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreConstants::totalMoves.set(0);
        // Unpaid cases leave a countdown pending, and a pending one ignores the next TimerStart,
        // so both marks are cleared before the next case stores its own start.
        GameConstants::canCollectMove.set(false);
        Prefs::setBool("VideoTimer", false);
        startCountdownAt(c.start.year, c.start.month, c.start.day, c.start.hour, c.start.minute,
                         c.start.second);
        h.setClock(c.check.year, c.check.month, c.check.day, c.check.hour, c.check.minute, c.check.second);
        ASSERT_TRUE(h.open());
        EXPECT_EQ(StoreConstants::totalMoves(), c.paid ? 2 : 0);
        EXPECT_EQ(h.active(timeKeeper), !c.paid);
    }
}

TEST_F(FreeMovesTest, ClockSetBeforeTheStartRunsTheCountdownAgainFromNow) {
    startCountdownAt(2027, 3, 5, 10, 0, 0);
    // The clock now stands 90 minutes before the start. Counting on from the old start would leave
    // 150 minutes to wait, so the start is replaced by the present time.
    h.setClock(2027, 3, 5, 8, 30, 0);
    ASSERT_TRUE(h.open());
    h.frame();
    EXPECT_EQ(storedStart(), (std::vector<int>{8, 30, 0, 5, 3, 2027}));
    EXPECT_EQ(h.display(), "0: 59: 59") << "never more than the countdown's length";
    EXPECT_TRUE(engine::Log::contains("the device clock was set back"));
}

TEST_F(FreeMovesTest, UnreadableStartIsReportedAndTheCountdownRunsFromNow) {
    h.setClock(2027, 3, 5, 10, 0, 0);
    GameConstants::canCollectMove.set(true);
    Prefs::setBool("VideoTimer", true);
    // The two marks above say a countdown is pending, but month 13 makes its start impossible
    // whatever the other fields hold. The present time replaces it, and no moves are paid.
    Prefs::setInt("CurrentMonth", 13);
    ASSERT_TRUE(h.open());
    h.frame();
    EXPECT_TRUE(engine::Log::contains("not a valid date and time"));
    EXPECT_EQ(storedStart(), (std::vector<int>{10, 0, 0, 5, 3, 2027}));
    EXPECT_EQ(h.display(), "0: 59: 59");
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
}

TEST_F(FreeMovesTest, NoCountdownPendingHidesTheDisplay) {
    ASSERT_TRUE(h.open());
    EXPECT_FALSE(h.active(timeKeeper));
    EXPECT_EQ(h.textOf("Canvas/OutOfMovesPopup/Caption"), "GET 2 MOVES IN");
    EXPECT_FALSE(Prefs::hasKey("CurrentHour"));
}

TEST_F(FreeMovesTest, TwoListeningScreensStillPayOnce) {
    StoreConstants::totalMoves.set(0);
    startCountdownAt(2027, 3, 5, 10, 0, 0);
    // The additive load keeps the first screen, so two scripts see the same hour end. A total of 2
    // and not 4 shows that one payment settles the countdown for both.
    ASSERT_TRUE(h.engine().loadSceneNow(FreeMovesHarness::screen, engine::Engine::LoadMode::Additive));
    h.frame();
    h.advance(3600);
    h.frame();
    EXPECT_EQ(StoreConstants::totalMoves(), 2);
}

TEST_F(FreeMovesTest, ACountdownOfNoHoursPaysAtOnceAndSaysSo) {
    // With a length of zero the start is already the end, so the moves arrive although the test
    // never advances the clock.
    state::DynamicConstants::freeMovesTime.set(0);
    StoreConstants::totalMoves.set(0);
    startCountdownAt(2027, 3, 5, 10, 0, 0);
    EXPECT_EQ(StoreConstants::totalMoves(), 2);
    EXPECT_FALSE(h.active(timeKeeper));
    EXPECT_TRUE(engine::Log::contains("its moves are due at once"));
}

}  // namespace
