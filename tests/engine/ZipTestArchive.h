#pragma once
#include <string>
#include <vector>

namespace testing_support {

// One entry of a zip written by a test, with whatever name and kind the test needs (hostile ones included).
struct ZipTestEntry {
    std::string name;
    std::string data;
    enum class Kind { File, Directory, Symlink } kind = Kind::File;
    bool stored = false;   // no compression
    bool rawName = false;  // the name's bytes as they are, without the UTF-8 flag (old zip tools)
};

// Writes the entries to a zip file with libzip; false when libzip refuses.
bool writeTestZip(const std::string& path, const std::vector<ZipTestEntry>& entries);

}  // namespace testing_support
