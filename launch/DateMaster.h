#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"

namespace launch {

// The date keeper: days since install, days since the last visit and the run of consecutive days.
// Long-lived: the first copy moves to the persistent scene and stays the one the game reaches
// (instance()); a copy created later, when its scene is entered again, removes its own object at once.
//
// Dates are local date-times in whole seconds (the device clock), stored as that number in decimal
// text, so they round-trip to the second.
//
// The run of consecutive days counts the days played right after one another, after the first day of
// the run: "lastSavedDateString" holds the midnight of the last day counted. At the first launch it
// is set to today (ConsecutiveDay stays 0); a launch on the next day raises ConsecutiveDay and moves
// the date on; a launch after a gap of two days or more reports the run that ended, sets
// ConsecutiveDay to 0 and stores today as the first day of the new run. A stored date in the future
// (the device clock was set back) or one that cannot be read is replaced by today, keeping the count.
class DateMaster : public engine::Component, public engine::SingleInstance<DateMaster> {
  public:
    static void describe(engine::TypeBuilder<DateMaster>& t);
    static inline const std::string dateStringKey = "DateString";
    static inline const std::string dateStringInstallKey = "DateStringInstall";
    static inline const std::string lastSavedDateStringKey = "lastSavedDateString";
    static constexpr int64_t secondsPerDay = 86400;

    // Taken once, when the keeper starts.
    int64_t currentDate = 0;
    int64_t oldDate = 0;
    int64_t oldDateInstall = 0;

    void awake() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // Whole days from the install to now, plus 1 (1 on the day of install; never below 1).
    int returnDaysInstall() const;
    // Whole days from the last pause, resume or quit to now, plus 1 (never below 1).
    int returnDays() const;
    // Stores now into "DateString" (pause, resume and quit).
    void saveDate();
    bool started() const { return started_; }

    // The live keeper, or nullptr when none has started.

    static std::string encodeDate(int64_t seconds);
    // nullopt for text that is not a whole number of seconds.
    static std::optional<int64_t> decodeDate(const std::string& text);
    // The date stored under key; nullopt when absent or unreadable (an unreadable value is logged).
    static std::optional<int64_t> storedDate(const std::string& key);
    static int64_t midnightOf(int64_t seconds);
    // Whole days from one date-time to another, truncated toward zero.
    static int64_t wholeDaysBetween(int64_t from, int64_t to);

  private:
    void updateConsecutiveDays();
    bool started_ = false;
};

}  // namespace launch
