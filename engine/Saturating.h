#pragma once
#include <climits>

namespace engine {

// a + b clamped to the int range: balances and counters that come from stored or remote values stay
// correct at their extremes instead of wrapping around.
inline int saturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int saturatingSub(int a, int b) {
    int difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}

}  // namespace engine
