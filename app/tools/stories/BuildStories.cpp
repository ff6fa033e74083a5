// starling-build-stories: compiles the story scripts (assets/stories/Story<n>/story.txt and
// Chapter<c>.txt) into the flowcharts, localization tables and scenes the game reads.
#include <iostream>
#include <regex>
#include <string>

#include "app/tools/stories/StoryBuilder.h"

namespace {

// Takes the stream as a parameter because `--help` prints to standard output, while an unknown
// option prints the same text to standard error.
void usage(std::ostream& out) {
    out << "usage: starling-build-stories [--root DIR] [--only StoryN]... [--check] [--stats] [--strict]\n"
           "  --root DIR     the repository root (default: the current folder)\n"
           "  --only StoryN  build only that story (repeatable; \"5\" is also accepted)\n"
           "  --art DIR      look for the pictures under DIR/assets (default: the root)\n"
           "  --check        write nothing; list the generated files that differ from the committed ones\n"
           "  --stats        print each chapter's lines, choices, premium options, places and save points\n"
           "  --strict       fail when a chapter is below the lengths of docs/story-scripts.md\n"
           "  --pictures     write nothing; list each picture the manifests name (backgrounds, props, cast\n"
           "                 bodies), drawn or missing, with the manifest's notes for the art\n"
           "  --partial      also write a story whose later chapters are not scripted yet (to try it out;\n"
           "                 the content check refuses such a story)\n"
           "Errors are printed as file:line: message; the exit code is 1 when there is any.\n";
}

}  // namespace

// Options are read strictly left to right, and the build starts only after the whole command line
// has parsed, so a bad option stops the tool before anything is written. A bad command line exits
// with 2; otherwise the exit code is the one `run` returns.
int main(int argc, char** argv) {
    stories::BuildOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        }
        if (a == "--check") {
            options.check = true;
        } else if (a == "--stats") {
            options.stats = true;
        } else if (a == "--strict") {
            options.strict = true;
        } else if (a == "--pictures") {
            options.pictures = true;
        } else if (a == "--partial") {
            options.partial = true;
        } else if ((a == "--root" || a == "--only" || a == "--art") && i + 1 < argc) {
            // The `i + 1 < argc` test above guarantees that this element exists. Advancing `i`
            // here keeps the loop from reading the value as an option of its own.
            const std::string v = argv[++i];
            if (a == "--root") {
                options.root = v;
                continue;
            }
            if (a == "--art") {
                options.artRoot = v;
                continue;
            }
            // The whole argument has to match: "Story5" and "5" both give 5, while "Story05", "0"
            // and "100" are refused. At most two digits reach `std::stoi`, so the conversion
            // cannot overflow.
            static const std::regex story(R"((?:Story)?([1-9][0-9]?))");
            std::smatch m;
            if (!std::regex_match(v, m, story)) {
                std::cerr << "--only takes a story such as Story5, not \"" << v << "\"\n";
                return 2;
            }
            options.only.push_back(std::stoi(m[1]));
        } else {
            // An option that needs a value but comes last on the line also ends up here.
            std::cerr << "unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    return stories::StoryBuilder::run(options, std::cout, std::cerr);
}
