#pragma once
#include <functional>

namespace engine {

// Process-wide session values of the game register how to return to their initial values; every new
// engine (a test, a scenario restart) starts from them.
class StaticReset {
  public:
    static void add(std::function<void()> reset);
    // Runs after every reset of resetAll, whatever the order the resets were added in: puts back what a
    // lower layer's reset cleared (a file source of the flowchart package, for instance).
    static void addAfterReset(std::function<void()> reinstall);
    static void resetAll();
};

}  // namespace engine
