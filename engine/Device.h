#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace engine {

// What the game may ask of the device and its environment. Everything is injected: the app fills it from
// the real machine, tests and the scenario runner set it by hand.
struct DeviceInfo {
    std::string systemLanguage = "English";  // English name of the system language ("French", "Japanese")
    std::string deviceModel = "Desktop";
    std::string appVersion = "3.8.0";
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;
    bool networkReachable = true;
    // Free space of the persistent data folder in MB; a query so that the app can ask the file system.
    std::function<long long()> freeDiskMB = [] { return 100000LL; };

    // A phone when the screen diagonal is at most 6.5 inches.
    bool isPhone() const;
};

// The local date and time, in whole seconds since 1970-01-01 00:00:00 of the local calendar (no zone
// conversion is applied). The frame loop advances it by the unscaled frame time; tests set and move it.
class Clock {
public:
    explicit Clock(int64_t startSeconds = 0) : seconds_(static_cast<double>(startSeconds)) {}
    int64_t now() const { return static_cast<int64_t>(seconds_); }
    double nowPrecise() const { return seconds_; }
    void set(int64_t seconds) { seconds_ = static_cast<double>(seconds); }
    void advance(double seconds) { seconds_ += seconds; }

private:
    double seconds_;
};

// Seedable random numbers for everything the game draws.
class Random {
public:
    explicit Random(uint32_t seed = 12345) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    float value();  // [0, 1]

private:
    std::mt19937 gen_;
};

}  // namespace engine
