// starling-build-content: builds the local server's content root from the game's source content.
//   starling-build-content --assets DIR --out ROOT [--server-url URL]
//   starling-build-content --assets DIR --write-placeholder-art
#include <iostream>
#include <sstream>
#include <string>

#include "content/tools/ServerContentBuilder.h"

namespace {
// Returns exit code 2 for a wrong command line, which callers can tell from 1, a failed build.
int usage(const std::string& problem) {
    std::cerr << "starling-build-content: " << problem
              << "\nusage: starling-build-content --assets DIR --out ROOT [--server-url URL]\n"
                 "       starling-build-content --assets DIR --write-placeholder-art\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets = "assets", out, serverUrl = "http://127.0.0.1:8080";
    bool placeholders = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it as an option. Whatever follows is accepted: "--out --quiet" names a folder
        // "--quiet". False means that no argument was left.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        if (arg == "--assets") {
            if (!value(assets)) return usage("--assets needs a folder");
        } else if (arg == "--out") {
            if (!value(out)) return usage("--out needs a folder");
        } else if (arg == "--server-url") {
            if (!value(serverUrl)) return usage("--server-url needs an address");
        } else if (arg == "--write-placeholder-art") {
            placeholders = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    std::ostringstream discarded;
    // With --quiet the progress lines go into a string that is not printed, while errors still
    // reach std::cerr. The cast gives both branches the common type std::ostream.
    std::ostream& log = quiet ? static_cast<std::ostream&>(discarded) : std::cout;
    std::string error;
    // This mode writes into the assets folder and returns before the test for --out, so it needs
    // no output folder.
    if (placeholders) {
        if (!content::ServerContentBuilder::writePlaceholderArt(assets, log, error)) {
            std::cerr << "starling-build-content: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (out.empty()) return usage("--out is required");
    if (!content::ServerContentBuilder::buildAll(assets, out, serverUrl, log, error)) {
        std::cerr << "starling-build-content: " << error << "\n";
        return 1;
    }
    return 0;
}
