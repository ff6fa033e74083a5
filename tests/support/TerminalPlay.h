#pragma once
#include <string>

namespace testing_support {

struct PlayResult {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command and collects its exit code and everything it printed (standard output and error
// when the command redirects them).
PlayResult runCommand(const std::string& command);

// Plays the built game in the terminal presenter with the given keyboard input, on a data folder under
// dataDir; extraArgs go to the game (for example "--verbose" to see the debug log in the output).
PlayResult playInTerminal(const std::string& input, const std::string& dataDir,
                          const std::string& extraArgs = "");

inline bool shows(const PlayResult& r, const std::string& text) {
    return r.output.find(text) != std::string::npos;
}

}  // namespace testing_support
