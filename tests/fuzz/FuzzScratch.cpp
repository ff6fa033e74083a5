/*
 * Names the folder after the process id, so fuzz processes running side by side keep apart. The
 * other methods go through dir, so whichever is called first creates it.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzing {

namespace fs = std::filesystem;

const std::string& FuzzScratch::dir() {
    static const std::string path = [] {
        fs::path p = fs::temp_directory_path() / ("starling-fuzz-" + std::to_string(getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        // An exit handler cannot capture, so the path is kept in a static, built before the
        // handler is registered and therefore still alive when it runs.
        static const std::string kept = p.string();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(kept, ec);
        });
        return p.string();
    }();
    return path;
}

std::string FuzzScratch::write(const std::string& name, const uint8_t* data, size_t size) {
    // A name with a subfolder needs that folder to exist already, for example through clear;
    // opening the stream does not create it.
    std::string path = dir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void FuzzScratch::clear(const std::string& name) {
    fs::path p = fs::path(dir()) / name;
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
}

}  // namespace fuzzing
