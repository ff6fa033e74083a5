/*
 * Measures a countdown that survives restarts by storing its start as six date fields and
 * comparing them with the engine's clock. storeStart breaks a count of seconds into those fields,
 * and storedStart rebuilds the count if they form a real date. read() sets the start against the
 * configured length, and writes the current time back when the start is unusable. The running flag
 * is separate: read() neither tests nor changes it.
 */
#include "store/FreeMovesCountdown.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/DynamicConstants.h"
#include "state/Prefs.h"

namespace store {

using state::Prefs;

namespace {
constexpr int64_t secondsPerDay = 86400;

// Rounds toward negative infinity, where plain division truncates toward zero: -1 / 86400 is 0,
// but floorDiv gives -1. For times before 1970 this keeps the second of the day in toDateTime from
// going negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

FreeMovesCountdown::DateTime FreeMovesCountdown::toDateTime(int64_t seconds) {
    using namespace std::chrono;
    const int64_t days = floorDiv(seconds, secondsPerDay);
    // For 90061 seconds, days is 1 and inDay is 3661, which gives 1970-01-02 01:01:01.
    const int64_t inDay = seconds - days * secondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    DateTime out;
    out.year = static_cast<int>(date.year());
    out.month = static_cast<int>(static_cast<unsigned>(date.month()));
    out.day = static_cast<int>(static_cast<unsigned>(date.day()));
    out.hour = static_cast<int>(inDay / secondsPerHour);
    out.minute = static_cast<int>(inDay % secondsPerHour / 60);
    out.second = static_cast<int>(inDay % 60);
    return out;
}

std::optional<int64_t> FreeMovesCountdown::toSeconds(const DateTime& t) {
    using namespace std::chrono;
    // These tests come before the unsigned casts below: chrono's month and day hold only small
    // numbers, so an out-of-range int might otherwise turn into a valid one.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    // Catches days that pass the range test but are missing from their month, such as 31 April or
    // 29 February in a common year.
    if (!date.ok()) return std::nullopt;
    const int64_t days = sys_days{date}.time_since_epoch().count();
    return days * secondsPerDay + t.hour * secondsPerHour + t.minute * 60 + t.second;
}

int64_t FreeMovesCountdown::now() {
    if (!engine::Engine::hasCurrent()) return 0;
    return engine::Engine::current().clock().now();
}

bool FreeMovesCountdown::isRunning() { return Prefs::getBool(videoTimerKey); }
void FreeMovesCountdown::setRunning(bool running) { Prefs::setBool(videoTimerKey, running); }

void FreeMovesCountdown::storeStart(int64_t seconds) {
    const DateTime t = toDateTime(seconds);
    Prefs::setInt(hourKey, t.hour);
    Prefs::setInt(minuteKey, t.minute);
    Prefs::setInt(secondsKey, t.second);
    Prefs::setInt(dayKey, t.day);
    Prefs::setInt(monthKey, t.month);
    Prefs::setInt(yearKey, t.year);
}

std::optional<int64_t> FreeMovesCountdown::storedStart() {
    DateTime t;
    t.hour = Prefs::getInt(hourKey);
    t.minute = Prefs::getInt(minuteKey);
    t.second = Prefs::getInt(secondsKey);
    t.day = Prefs::getInt(dayKey);
    t.month = Prefs::getInt(monthKey);
    t.year = Prefs::getInt(yearKey);
    return toSeconds(t);
}

int64_t FreeMovesCountdown::lengthSeconds() {
    return static_cast<int64_t>(state::DynamicConstants::freeMovesTime()) * secondsPerHour;
}

FreeMovesCountdown::Reading FreeMovesCountdown::read() {
    // Read once, so that the comparison, a rewritten start and the elapsed time all refer to the
    // same second.
    const int64_t current = now();
    Reading reading;
    std::optional<int64_t> start = storedStart();
    if (!start) {
        engine::Log::error(
            "free moves: the stored start of the countdown is not a valid date and time; "
            "the countdown starts again now");
        storeStart(current);
        start = current;
        reading.restarted = true;
    } else if (*start > current) {
        engine::Log::warning(
            "free moves: the countdown started after the current time (the device clock "
            "was set back); the countdown starts again now");
        storeStart(current);
        start = current;
        reading.restarted = true;
    }
    // Never negative, since a start later than current has been replaced above.
    const int64_t elapsed = current - *start;
    const int64_t length = lengthSeconds();
    if (length <= 0)
        engine::Log::warning("free moves: the countdown is " + std::to_string(length / secondsPerHour) +
                             " hour(s) long; its moves are due at once");
    // With a length of 7200 and 7000 seconds elapsed, 200 remain; at exactly 7200 the countdown is
    // due. A length of 0 or less is due at once, even after a restart.
    reading.due = elapsed >= length;
    reading.remaining = reading.due ? 0 : length - elapsed;
    return reading;
}

}  // namespace store
