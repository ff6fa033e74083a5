#pragma once
#include <cstdint>

namespace art {

// A small fixed-sequence generator: the same seed always gives the same numbers, on every platform, so
// generated pictures come out byte for byte the same on every run.
class SeededRandom {
  public:
    explicit SeededRandom(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // A value in [lo, hi).
    float range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(next() % 100000u) / 100000.0f;
    }
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

  private:
    uint32_t state_;
};

}  // namespace art
