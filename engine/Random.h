#pragma once
#include <cstdint>
#include <random>

namespace engine {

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
