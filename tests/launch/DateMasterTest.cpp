/*
 * Drives the date keeper on a settable clock and checks the dates it reads, derives and stores in
 * preferences. The static helpers come first, as plain second arithmetic: text encoding, whole-day
 * differences and midnights. The later tests put stored dates in place, set the clock and only
 * then start a keeper, because it takes its dates once, at start-up. Where a test spans several
 * launches, a shared data folder carries the preferences from one engine to the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Log.h"
#include "launch/DateMaster.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {
using launch::DateMaster;
using state::GameConstants;
using state::Prefs;
using testing_support::TestEngine;

constexpr int64_t kDay = 86400;
// Noon leaves twelve hours on both sides before the calendar day changes, so tests can tell a new
// day from 24 elapsed hours.
constexpr int64_t kNoon = 1798761600 + 12 * 3600;  // 2027-01-01 12:00:00

// Starts a date keeper as its scene would.
DateMaster* startKeeper(TestEngine& t, const std::string& name = "DateMaster") {
    return t->createObject(name)->addComponent<DateMaster>();
}

TEST(DateMasterDates, RoundTripToTheSecond) {
    for (int64_t seconds : {int64_t{0}, int64_t{1}, kNoon, kNoon + 59, int64_t{-86399}, int64_t{253402300799},
                            INT64_MAX, INT64_MIN}) {
        // The extremes of int64_t are included because the text form has to carry the full signed
        // range, dates before the epoch too.
        auto decoded = DateMaster::decodeDate(DateMaster::encodeDate(seconds));
        ASSERT_TRUE(decoded.has_value()) << seconds;
        EXPECT_EQ(*decoded, seconds);
    }
    // Decoding accepts nothing but a complete decimal number: blanks, trailing characters, a
    // leading plus and values beyond int64_t give an empty optional instead of a partly read
    // number.
    for (const char* bad : {"", " 12", "12 ", "12a", "1.5", "0x10", "99999999999999999999", "--1", "+5"})
        EXPECT_FALSE(DateMaster::decodeDate(bad).has_value()) << bad;
}

TEST(DateMasterDates, DaysAreTruncatedAndMidnightIsTheStartOfTheLocalDay) {
    struct Case {
        int64_t from, to, days;
    };
    // Division truncates toward zero in both directions: one second short of a day is 0 whether
    // forwards or backwards, where flooring would give -1 for the backward case.
    for (auto c : {Case{kNoon, kNoon, 0}, Case{kNoon, kNoon + kDay - 1, 0}, Case{kNoon, kNoon + kDay, 1},
                   Case{kNoon, kNoon + 3 * kDay + 7, 3}, Case{kNoon, kNoon - kDay + 1, 0},
                   Case{kNoon, kNoon - 2 * kDay, -2}})
        EXPECT_EQ(DateMaster::wholeDaysBetween(c.from, c.to), c.days) << c.from << " -> " << c.to;
    EXPECT_EQ(DateMaster::midnightOf(kNoon), kNoon - 12 * 3600);
    EXPECT_EQ(DateMaster::midnightOf(kNoon - 12 * 3600), kNoon - 12 * 3600);
    // Midnight rounds down even for negative times: -1 is the last second of the day that began at
    // -86400, whereas truncation would give 0.
    EXPECT_EQ(DateMaster::midnightOf(-1), -kDay);
}

TEST(DateMaster, DayCountsComeFromTheStoredDatesAndAreNeverBelowOne) {
    struct Case {
        std::optional<int64_t> install, last;  // offsets from now, in seconds
        int daysInstall, days;
    };
    // Both counts are whole days passed plus one, with 1 as the floor. An install 10 days and 5
    // seconds ago gives 10 + 1 = 11, and a last visit exactly one day ago gives 2. A missing date
    // counts as now and gives 1; an install date five days ahead would give -4 and is raised to 1.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1, 1}, {-kDay + 1, -3600, 1, 1}, {-10 * kDay - 5, -kDay, 11, 2},
        {-2 * kDay, -3 * kDay - 1, 3, 4},   {5 * kDay, kDay, 1, 1},  // the device clock was set back
    };
    for (const auto& c : cases) {
        TestEngine t;
        // The clock and the stored dates must be in place before the keeper starts, since it reads
        // them at that moment.
        t->clock().set(kNoon);
        if (c.install) Prefs::setString("DateStringInstall", DateMaster::encodeDate(kNoon + *c.install));
        if (c.last) Prefs::setString("DateString", DateMaster::encodeDate(kNoon + *c.last));
        DateMaster* keeper = startKeeper(t);
        EXPECT_EQ(keeper->currentDate, kNoon);
        EXPECT_EQ(keeper->returnDaysInstall(), c.daysInstall);
        EXPECT_EQ(keeper->returnDays(), c.days);
        // Taken once: later clock moves do not change them.
        t->clock().advance(5 * kDay);
        EXPECT_EQ(keeper->returnDaysInstall(), c.daysInstall);
    }
}

TEST(DateMaster, UnreadableDatesCountAsNowAndAreLogged) {
    TestEngine t;
    t->clock().set(kNoon);
    Prefs::setString("DateString", "yesterday");
    // The number 42 would decode as a date if it were stored as text, so this checks that the
    // stored type matters as well as the content.
    Prefs::setInt("DateStringInstall", 42);  // not text at all
    Prefs::setString("lastSavedDateString", "12:00");
    engine::Log::clear();
    DateMaster* keeper = startKeeper(t);
    EXPECT_EQ(keeper->oldDate, kNoon);
    EXPECT_EQ(keeper->oldDateInstall, kNoon);
    EXPECT_TRUE(engine::Log::contains("\"DateString\" holds \"yesterday\""));
    // An unreadable last day is replaced by today's midnight, so the next launch has a valid day
    // to compare with, and the run stays at 0.
    EXPECT_EQ(Prefs::getString("lastSavedDateString"), DateMaster::encodeDate(DateMaster::midnightOf(kNoon)));
    EXPECT_EQ(GameConstants::ConsecutiveDay(), 0);
}

// Launches on the given days (offsets from the first launch, in hours) and the run after each.
TEST(DateMaster, CountsTheRunOfConsecutiveDaysAcrossLaunches) {
    struct Launch {
        int64_t hoursAfterFirst;
        int consecutive;
        std::vector<std::string> properties;
    };
    // Days are compared by calendar, not by elapsed hours: hour 13 after a noon launch is 01:00
    // the next day and already counts as 1. When a gap ends the run, the property carries the
    // length of the run that ended: both gaps here last three days, yet the values are 2 and 1.
    const std::vector<Launch> launches = {
        {0, 0, {}},                                                    // first launch: today starts the run
        {5, 0, {}},                                                    // same day
        {24 - 12 + 1, 1, {"property consec_days_played(value=s:1)"}},  // just after midnight
        {30, 1, {}},                                                   // later that day
        {48, 2, {"property consec_days_played(value=s:2)"}},
        {5 * 24, 0, {"property days_since_lastplay(value=s:2)"}},  // a gap ends the run
        {5 * 24 + 3, 0, {}},
        {6 * 24, 1, {"property consec_days_played(value=s:1)"}},  // the new run counts from the return
        {9 * 24, 0, {"property days_since_lastplay(value=s:1)"}},
    };
    testing_support::TempDir data;
    // Each pass is a new engine on the same folder, so the run and the last day reach it only
    // through what was saved.
    for (const auto& l : launches) {
        TestEngine t(data.path());
        t->clock().set(kNoon + l.hoursAfterFirst * 3600);
        auto* sdk = testing_support::readyAnalytics(t);
        startKeeper(t);
        t.frames(1);
        EXPECT_EQ(GameConstants::ConsecutiveDay(), l.consecutive) << "hour " << l.hoursAfterFirst;
        EXPECT_EQ(testing_support::describeRecords(*sdk), l.properties) << "hour " << l.hoursAfterFirst;
        // The saved day moves to today's midnight on every launch, including those that leave the
        // count alone.
        EXPECT_EQ(Prefs::getString("lastSavedDateString"),
                  DateMaster::encodeDate(DateMaster::midnightOf(t->clock().now())))
            << "hour " << l.hoursAfterFirst;
    }
}

TEST(DateMaster, AStoredDayInTheFutureRestartsFromTodayAndKeepsTheRun) {
    TestEngine t;
    t->clock().set(kNoon);
    GameConstants::ConsecutiveDay.set(4);
    // Three days ahead is neither today nor yesterday, but it is not a gap either: the run of 4
    // survives and only the saved day is corrected.
    Prefs::setString("lastSavedDateString", DateMaster::encodeDate(DateMaster::midnightOf(kNoon) + 3 * kDay));
    startKeeper(t);
    EXPECT_EQ(GameConstants::ConsecutiveDay(), 4);
    EXPECT_EQ(Prefs::getString("lastSavedDateString"), DateMaster::encodeDate(DateMaster::midnightOf(kNoon)));
}

TEST(DateMaster, StoresTheLastVisitOnPauseResumeAndQuit) {
    testing_support::TempDir data;
    {
        TestEngine t(data.path());
        t->clock().set(kNoon);
        startKeeper(t);
        // Starting alone does not write the last visit, so the previous one stays stored until the
        // first pause, resume or quit.
        EXPECT_FALSE(Prefs::hasKey("DateString"));
        t->clock().advance(100);
        t->setPaused(true);
        EXPECT_EQ(Prefs::getString("DateString"), DateMaster::encodeDate(kNoon + 100));
        t->clock().advance(50);
        t->setPaused(false);
        EXPECT_EQ(Prefs::getString("DateString"), DateMaster::encodeDate(kNoon + 150));
        t->clock().advance(25);
    }  // the game process ends
    TestEngine t(data.path());
    // The 25 seconds after the resume are seen only by the quit, so 175 proves that ending the
    // process stores the date itself.
    EXPECT_EQ(Prefs::getString("DateString"), DateMaster::encodeDate(kNoon + 175));
}

TEST(DateMaster, ASecondCopyRemovesItselfAndTheFirstStaysTheOneReached) {
    TestEngine t;
    t->clock().set(kNoon);
    DateMaster* first = startKeeper(t, "First");
    // Moving the clock makes a takeover visible: a keeper that started now would hold a
    // currentDate three days later.
    t->clock().advance(3 * kDay);
    Prefs::setString("DateString", "garbage");
    startKeeper(t, "Second");
    t.frames(1);
    EXPECT_EQ(DateMaster::instance(), first);
    EXPECT_EQ(first->currentDate, kNoon);
    EXPECT_EQ(t->find("Second"), nullptr);
    EXPECT_NE(t->find("First"), nullptr);
    // The copy did not run its start-up: the stored value is untouched.
    EXPECT_EQ(Prefs::getString("DateString"), "garbage");
}

}  // namespace
