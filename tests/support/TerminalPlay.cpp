/*
 * Runs a shell command through popen and collects its output and exit code; playInTerminal builds
 * such a command for the game.
 */
#include "tests/support/TerminalPlay.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "tests/support/TestEngine.h"

namespace testing_support {

PlayResult runCommand(const std::string& command) {
    PlayResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    // Without a normal exit the code is -1, the same as when popen fails.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

PlayResult playInTerminal(const std::string& input, const std::string& dataDir,
                          const std::string& extraArgs) {
    std::string inputFile = dataDir + "/input.txt";
    // The temporary stream closes at the end of this statement, so the input is complete before
    // the game reads it.
    std::ofstream(inputFile) << input;
    std::string cmd = std::string(STARLING_BINARY_DIR) + "/app/starling --text " + extraArgs + " --assets " +
                      TestEngine::assetsDir() + " --data-dir " + dataDir + "/game < " + inputFile + " 2>&1";
    return runCommand(cmd);
}

}  // namespace testing_support
