#include "launch/DateMaster.h"

#include <algorithm>
#include <charconv>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace launch {

using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;

void DateMaster::awake() {
    if (!claimInstance("date keeper")) return;

    currentDate = engine::Engine::current().clock().now();
    oldDate = storedDate(dateStringKey).value_or(currentDate);
    oldDateInstall = storedDate(dateStringInstallKey).value_or(currentDate);
    updateConsecutiveDays();
    started_ = true;
    engine::Log::info("date keeper: day " + std::to_string(returnDaysInstall()) + " since install, " +
                      std::to_string(returnDays()) + " since the last visit, consecutive days " +
                      std::to_string(GameConstants::ConsecutiveDay()));
}

void DateMaster::updateConsecutiveDays() {
    const int64_t today = midnightOf(currentDate);
    const std::string todayText = encodeDate(today);
    if (!Prefs::hasKey(lastSavedDateStringKey)) {
        // First launch: today is the first day of the run.
        Prefs::setString(lastSavedDateStringKey, todayText);
        return;
    }
    const std::string storedText = Prefs::getString(lastSavedDateStringKey);
    auto saved = storedDate(lastSavedDateStringKey);
    if (!saved) {
        Prefs::setString(lastSavedDateStringKey, todayText);
        return;
    }
    const int64_t d = wholeDaysBetween(midnightOf(*saved), today);
    if (d == 1) {
        int run = GameConstants::ConsecutiveDay() + 1;
        GameConstants::ConsecutiveDay.set(run);
        OrriEventLog::UserProperty(AnalyticsEvents::UP_CONSEC_DAYS_PLAYED, run);
        if (storedText != todayText) Prefs::setString(lastSavedDateStringKey, todayText);
    } else if (d > 1) {
        OrriEventLog::UserProperty(AnalyticsEvents::UP_DAYS_SINCE_LASTPLAY, GameConstants::ConsecutiveDay());
        GameConstants::ConsecutiveDay.set(0);
        // The gap ends the run; today starts the next one.
        Prefs::setString(lastSavedDateStringKey, todayText);
    } else if (d < 0) {
        engine::Log::warning(
            "date keeper: the last counted day lies in the future (the device clock moved "
            "back); counting the run from today");
        Prefs::setString(lastSavedDateStringKey, todayText);
    }
}

void DateMaster::onApplicationPause(bool /*paused*/) {
    if (!isDuplicate() && started_) saveDate();
}

void DateMaster::onDestroy() {
    if (!releaseInstance()) return;
    // The keeper goes away with the game process: that is the quit.
    saveDate();
}

void DateMaster::saveDate() {
    if (!engine::Engine::hasCurrent()) return;
    Prefs::setString(dateStringKey, encodeDate(engine::Engine::current().clock().now()));
}

int DateMaster::returnDaysInstall() const {
    return static_cast<int>(std::max<int64_t>(1, wholeDaysBetween(oldDateInstall, currentDate) + 1));
}

int DateMaster::returnDays() const {
    return static_cast<int>(std::max<int64_t>(1, wholeDaysBetween(oldDate, currentDate) + 1));
}

std::string DateMaster::encodeDate(int64_t seconds) { return std::to_string(seconds); }

std::optional<int64_t> DateMaster::decodeDate(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int64_t> DateMaster::storedDate(const std::string& key) {
    if (!Prefs::hasKey(key)) return std::nullopt;
    std::string text = Prefs::getString(key);
    auto value = decodeDate(text);
    if (!value)
        engine::Log::warning("date keeper: \"" + key + "\" holds \"" + text + "\", not a date; ignored");
    return value;
}

int64_t DateMaster::midnightOf(int64_t seconds) {
    int64_t rest = seconds % secondsPerDay;
    if (rest < 0) rest += secondsPerDay;
    return seconds - rest;
}

int64_t DateMaster::wholeDaysBetween(int64_t from, int64_t to) { return (to - from) / secondsPerDay; }

void DateMaster::describe(engine::TypeBuilder<DateMaster>& t) {
    t.name("DateMaster")
        .op("returnDaysInstall", &DateMaster::returnDaysInstall)
        .op("returnDays", &DateMaster::returnDays);
}

static const engine::TypeRegistrar<DateMaster> registrar;

}  // namespace launch
