#pragma once
#include <cstdint>

namespace engine {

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

}  // namespace engine
