#pragma once
#include <functional>

namespace engine {

// Process-wide session values of the game register how to return to their initial values; every new
// engine (a test, a scenario restart) starts from them.
class StaticReset {
  public:
    static void add(std::function<void()> reset);
    static void resetAll();
};

}  // namespace engine
