// Any bytes as a zip: checked, read and extracted, or refused; nothing is ever written outside the
// destination folder, and a refused archive leaves the destination as it was.
#include <filesystem>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/archive/ZipArchive.h"
#include "tests/fuzz/FuzzScratch.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string zip = fuzzing::FuzzScratch::write("input.zip", data, size);
    engine::ZipLimits limits;
    limits.maxTotalBytes = 8 * 1024 * 1024;
    limits.maxEntryBytes = 4 * 1024 * 1024;
    limits.maxEntries = 512;
    std::string error;
    std::vector<engine::ZipArchive::Entry> entries;
    bool checked = engine::ZipArchive::check(zip, limits, error, &entries);
    std::map<std::string, std::string> files;
    bool read = engine::ZipArchive::readAll(zip, limits, files, error);
    fuzzing::FuzzScratch::clear("out");
    const std::string dest = fuzzing::FuzzScratch::dir() + "/out/dest";
    bool extracted = engine::ZipArchive::extract(zip, dest, limits, error);
    if (checked != read || checked != extracted) __builtin_trap();
    // Only the destination (and nothing beside it) may have been written.
    for (const auto& entry : fs::directory_iterator(fuzzing::FuzzScratch::dir() + "/out"))
        if (entry.path().filename() != "dest") __builtin_trap();
    if (!extracted && fs::exists(dest) && !fs::is_empty(dest)) __builtin_trap();
    return 0;
}
