#include "engine/Device.h"

#include <cmath>

namespace engine {

bool DeviceInfo::isPhone() const {
    if (dpi <= 0) return true;
    double w = screenWidth / dpi, h = screenHeight / dpi;
    return std::sqrt(w * w + h * h) <= 6.5;
}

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
