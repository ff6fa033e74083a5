#pragma once
#include <chrono>
#include <functional>

#include "engine/web/WebRequest.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Runs engine frames (which poll the web requests) until the condition holds. The time limit only keeps a
// broken build from hanging the test run; no test depends on how long a transfer takes.
inline bool runFramesUntil(TestEngine& engine, const std::function<bool()>& condition,
                           double maxSeconds = 30) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.frames(1);
        engine::WebRequest::waitForActivity(5);
    }
    return true;
}

}  // namespace testing_support
