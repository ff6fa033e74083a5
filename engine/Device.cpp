/*
 * Converts the screen's pixels to inches; an unknown density counts as a phone.
 */
#include "engine/Device.h"

#include <cmath>

namespace engine {

bool DeviceInfo::isPhone() const {
    if (dpi <= 0) return true;
    double w = screenWidth / dpi, h = screenHeight / dpi;
    return std::sqrt(w * w + h * h) <= 6.5;
}

}  // namespace engine
