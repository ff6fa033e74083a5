#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace store {

// The stored free-move countdown: the local date and time at which it started, in six int keys
// ("CurrentHour", "CurrentMinute", "CurrentSeconds", "CurrentDay", "CurrentMonth", "CurrentYear"), and
// "VideoTimer" (boolean access) while it runs. Because the start is stored, the countdown goes on across
// restarts; the time left is measured from the stored start to the device clock.
//
// Times are local date-times in whole seconds since 1970-01-01 00:00:00 of the local calendar (the
// engine's clock).
class FreeMovesCountdown {
  public:
    static inline const std::string hourKey = "CurrentHour";
    static inline const std::string minuteKey = "CurrentMinute";
    static inline const std::string secondsKey = "CurrentSeconds";
    static inline const std::string dayKey = "CurrentDay";
    static inline const std::string monthKey = "CurrentMonth";
    static inline const std::string yearKey = "CurrentYear";
    static inline const std::string videoTimerKey = "VideoTimer";
    static constexpr int64_t secondsPerHour = 3600;

    struct DateTime {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        bool operator==(const DateTime&) const = default;
    };
    static DateTime toDateTime(int64_t seconds);
    // nullopt for a date or time that does not exist (month 13, 31 April, hour 24 ...).
    static std::optional<int64_t> toSeconds(const DateTime& dateTime);

    // The device clock.
    static int64_t now();

    // "VideoTimer": a countdown is running.
    static bool isRunning();
    static void setRunning(bool running);

    // Stores the start date-time in the six keys.
    static void storeStart(int64_t seconds);
    // The stored start, or nullopt when the six keys do not form a valid date-time.
    static std::optional<int64_t> storedStart();

    // The countdown's length: `freeMovesTime` hours.
    static int64_t lengthSeconds();

    // What the countdown stands at now.
    struct Reading {
        bool due = false;        // the whole length has passed: the moves are to be paid
        int64_t remaining = 0;   // seconds still to wait (0 when due)
        bool restarted = false;  // the stored start was unreadable or in the future and was reset to now
    };
    // Reads the countdown. A stored start that cannot be read, or one that lies after now (the device
    // clock was set back), is replaced by now, so that the countdown runs its full length from here.
    static Reading read();
};

}  // namespace store
