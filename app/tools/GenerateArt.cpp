// starling-generate-art: draws the game's built-in pictures and writes them as PNG files.
//
//   starling-generate-art [--out DIR] [--only NAME_PREFIX]... [--fonts DIR] [--jobs N] [--list] [--help]
//
// The output is the same, byte for byte, on every run, so regenerating changes no file unless the
// drawing code changed.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/tools/ArtCatalog.h"
#include "app/tools/HiddenObjectSceneWriter.h"
#include "app/tools/TextPainter.h"

namespace {

// The defaults named in this text are written out again and do not follow the values in Options,
// so a changed default has to be changed in both places.
const char* kUsage =
    "usage: starling-generate-art [--out DIR] [--stories DIR] [--packs DIR] [--resources DIR] [--only "
    "NAME_PREFIX]... [--fonts "
    "DIR] [--jobs N] "
    "[--list] [--help]\n"
    "  --out DIR            folder the PNG files are written to (default assets/images)\n"
    "  --stories DIR        folder of the story manifests (Story<n>/story.txt) whose cast, places and\n"
    "                       props are drawn (default assets/stories)\n"
    "  --packs DIR          folder of the background pack sources: a pack picture of story n is written\n"
    "                       to DIR/Story<n>/NAME.bytes (PNG bytes; default assets/packs)\n"
    "  --resources DIR      folder of the raw data resources: a picture the game reads as raw data is also\n"
    "                       written to DIR/NAME.bytes (PNG bytes; default assets/resources)\n"
    "  --only NAME_PREFIX   only the pictures whose name starts with the prefix (repeatable)\n"
    "  --fonts DIR          folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf\n"
    "                       (default /usr/share/fonts/truetype/dejavu)\n"
    "  --jobs N             pictures drawn at the same time (default: the number of processors)\n"
    "  --list               print the names and sizes of the pictures and stop\n"
    "  --scene FILE         the hidden-object screen whose pictures and objects are filled in when the\n"
    "                       hidden-object pictures are drawn (default "
    "assets/scenes/HiddenObjectScene.json)\n";

// The initial values are the defaults of a run without arguments. A jobs value of 0 means that no
// number was given, and run then uses the processor count.
struct Options {
    std::string out = "assets/images";
    std::string packs = "assets/packs";
    std::string resources = "assets/resources";
    std::string stories = "assets/stories";
    std::string fonts = art::TextPainter::kDefaultFontDir;
    std::string scene = "assets/scenes/HiddenObjectScene.json";
    std::vector<std::string> only;
    int jobs = 0;
    bool list = false;
    bool help = false;
};

// Fills the options from left to right and stops at the first bad argument with a message in
// error. A repeated option replaces its earlier value, except --only, which collects its prefixes.
// Help and list are only noted here; run acts on them.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The helper moves the loop's own index on, so the value is not read again as an option.
        // An empty value is refused as well; an empty --only prefix would otherwise match every
        // name.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--stories") {
            if (!value(o.stories)) return false;
        } else if (a == "--packs") {
            if (!value(o.packs)) return false;
        } else if (a == "--resources") {
            if (!value(o.resources)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--fonts") {
            if (!value(o.fonts)) return false;
        } else if (a == "--only") {
            std::string prefix;
            if (!value(prefix)) return false;
            o.only.push_back(prefix);
        } else if (a == "--jobs") {
            std::string n;
            if (!value(n)) return false;
            try {
                size_t used = 0;
                o.jobs = std::stoi(n, &used);
                // Stoi stops at the first character that is not a digit, so "4x" yields 4 with
                // used = 1 while the text has 2 characters, and is refused. The exception thrown
                // here lands in the same handler as those stoi throws for text without a number or
                // one out of range, so all of them give one message.
                if (used != n.size() || o.jobs < 1 || o.jobs > 256) throw std::invalid_argument(n);
            } catch (const std::exception&) {
                error = "--jobs needs a whole number from 1 to 256, not " + n;
                return false;
            }
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown argument: " + a;
            return false;
        }
    }
    return true;
}

bool selected(const art::ArtPiece& piece, const Options& o) {
    if (o.only.empty()) return true;
    for (const std::string& prefix : o.only)
        if (piece.name.rfind(prefix, 0) == 0) return true;
    return false;
}

// Writes through a temporary file and a rename, so an interrupted run never leaves a cut-off PNG.
bool writeFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system. For "a.png" it is "a.png.tmp".
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Small writes can stay in the stream's buffer, so a full disk may show only at the flush.
        // The enclosing block closes the file before it is renamed.
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built first, because the clean-up below reuses ec and would overwrite the
        // reason.
        error = "cannot move " + temp.string() + " to " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// Goes from arguments to catalogue, selection, drawing and summary, and returns the exit code: 0
// for success, help or a list, 1 when something could not be drawn or written, 2 for a bad command
// line or prefixes that match nothing.
int run(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::cerr << "starling-generate-art: " << error << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }

    art::ArtCatalog catalog = art::ArtCatalog::standard(options.stories);
    // This comes before the --only filter, so a picture that cannot be drawn stops the run even if
    // it was not asked for, and also stops --list.
    if (!catalog.missing().empty()) {
        for (const std::string& m : catalog.missing()) std::cerr << "starling-generate-art: " << m << "\n";
        std::cerr << "starling-generate-art: " << catalog.missing().size()
                  << " pictures the manifests name cannot be drawn; nothing is written\n";
        return 1;
    }
    // The list holds pointers, so the pictures they point to must stay in place until the summary
    // at the end.
    std::vector<const art::ArtPiece*> pieces;
    for (const art::ArtPiece& p : catalog.pieces())
        if (selected(p, options)) pieces.push_back(&p);
    if (pieces.empty()) {
        std::cerr << "starling-generate-art: no picture matches the --only prefixes\n";
        return 2;
    }
    // Listing returns before any folder is created or SDL is started, so it leaves the disk
    // untouched.
    if (options.list) {
        for (const art::ArtPiece* p : pieces)
            std::cout << p->name << " " << p->width << "x" << p->height
                      << (p->pack.empty() ? "" : " (pack " + p->pack + ")") << "\n";
        return 0;
    }

    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    // An existing folder is no error for create_directories, so the folder itself is checked too.
    // In that second case ec may be empty, and the message then leaves out the reason.
    if (ec || !std::filesystem::is_directory(options.out)) {
        std::cerr << "starling-generate-art: cannot create the output folder " << options.out
                  << (ec ? ": " + ec.message() : "") << "\n";
        return 1;
    }
    // With no flags, SDL starts none of its subsystems, so no display is needed.
    if (SDL_Init(0) != 0) {
        std::cerr << "starling-generate-art: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // Each worker takes the next picture; text drawing is serialised inside the painter. Every picture is
    // drawn on its own canvas, so the result does not depend on the number of workers.
    std::vector<std::string> errors(pieces.size());
    std::vector<size_t> sizes(pieces.size(), 0);
    {
        art::TextPainter text(options.fonts);
        if (!text.ready()) {
            std::cerr << "starling-generate-art: " << text.error() << "\n";
            SDL_Quit();
            return 1;
        }
        // The atomic counter hands each index to exactly one worker. A worker ends when it draws
        // an index past the last picture, so slow pictures do not hold up the others.
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < pieces.size(); i = next++) {
                const art::ArtPiece& p = *pieces[i];
                std::string png, err;
                std::filesystem::path path =
                    p.pack.empty() ? std::filesystem::path(options.out) / (p.name + ".png")
                                   : std::filesystem::path(options.packs) / p.pack / (p.name + ".bytes");
                bool ok = false;
                try {
                    std::error_code made;
                    // The error code is ignored because a missing folder makes writeFile fail, and
                    // its message names the path.
                    if (!p.pack.empty()) std::filesystem::create_directories(path.parent_path(), made);
                    ok = art::ArtCatalog::render(p, text, png, err) && writeFile(path, png, err);
                    // The raw copy holds the same PNG bytes as the first file and is written only
                    // if that one succeeded.
                    if (ok && p.rawResource) {
                        std::filesystem::path raw =
                            std::filesystem::path(options.resources) / (p.name + ".bytes");
                        std::filesystem::create_directories(raw.parent_path(), made);
                        ok = writeFile(raw, png, err);
                    }
                } catch (const std::exception& e) {
                    // An exception leaving a thread's function would end the whole program, so it
                    // becomes this picture's error and the worker goes on.
                    err = e.what();
                }
                if (!ok) {
                    // A non-empty text is what marks a failure in the summary, so a failure
                    // without a message gets a substitute.
                    errors[i] = err.empty() ? "unknown failure" : err;
                    continue;
                }
                sizes[i] = png.size();
            }
        };
        // The library may report 0 when it cannot tell the number of processors; at least one
        // worker is then still used.
        unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        // There are never more workers than pictures: 3 pictures on 8 processors use 3.
        size_t jobs = std::min(
            pieces.size(), static_cast<size_t>(options.jobs > 0 ? options.jobs : static_cast<int>(hardware)));
        std::vector<std::thread> workers;
        // Counting starts at 1 because the calling thread works too: 4 jobs are 3 new threads and
        // this one. All are joined before the results are read.
        for (size_t j = 1; j < jobs; ++j) workers.emplace_back(work);
        work();
        for (std::thread& t : workers) t.join();
    }
    int failures = 0;
    size_t totalBytes = 0;
    // Failures are reported in the order of the list, whichever worker finished first.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!errors[i].empty()) {
            std::cerr << "starling-generate-art: " << pieces[i]->name << ": " << errors[i] << "\n";
            ++failures;
        }
        totalBytes += sizes[i];
    }
    SDL_Quit();
    // The scene file is updated only when a selected picture belongs to it and none failed, so it
    // is not filled in from an incomplete set.
    bool levels = std::any_of(pieces.begin(), pieces.end(),
                              [](const art::ArtPiece* p) { return p->name.rfind("HO_Level", 0) == 0; });
    if (levels && failures == 0) {
        if (art::HiddenObjectSceneWriter::update(options.scene, error)) {
            std::cout << "filled in the hidden-object pictures of " << options.scene << "\n";
        } else {
            std::cerr << "starling-generate-art: " << error << "\n";
            ++failures;
        }
    }
    std::cout << "wrote " << (pieces.size() - static_cast<size_t>(failures)) << " pictures, "
              << (totalBytes + 1023) / 1024 << " KiB, to " << options.out << " and " << options.packs << "\n";
    if (failures > 0) std::cerr << "starling-generate-art: " << failures << " pictures failed\n";
    return failures > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Catches what run does not handle itself, such as a failed allocation, and turns it into a
    // message and exit code 1.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "starling-generate-art: stopped: " << e.what() << "\n";
        return 1;
    }
}
