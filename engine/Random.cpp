/*
 * Draws numbers from one generator, so equal seeds and equal call sequences give equal results.
 */
#include "engine/Random.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(gen_);
}

}  // namespace engine
