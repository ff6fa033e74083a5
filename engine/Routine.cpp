/*
 * Builds the conditions that suspended routines wait on, and logs an exception that escapes a
 * routine instead of letting it reach the code that resumed it.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
    state->cancelled = true;
}

WaitUntil nextFrame() {
    return WaitUntil{[] { return true; }};
}

WaitUntil waitSeconds(float seconds) {
    // The deadline is fixed at the call; the 1e-9 slack keeps a tiny rounding error from costing
    // an extra frame.
    double end = Time::state().time + seconds;
    return WaitUntil{[end] { return Time::state().time >= end - 1e-9; }};
}

WaitUntil waitSecondsRealtime(float seconds) {
    double end = Time::state().unscaledTime + seconds;
    return WaitUntil{[end] { return Time::state().unscaledTime >= end - 1e-9; }};
}

}  // namespace engine
