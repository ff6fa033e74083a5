#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// A private folder under the system temp directory for one fuzz target's files, removed at exit.
class FuzzScratch {
  public:
    // The folder (made on first use, one per process).
    static const std::string& dir();
    // Writes bytes to dir()/name, replacing what was there; the path.
    static std::string write(const std::string& name, const uint8_t* data, size_t size);
    // Empties dir()/name (a folder), leaving it in place.
    static void clear(const std::string& name);
};

}  // namespace fuzzing
