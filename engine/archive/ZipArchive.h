#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Caps that make a hostile or damaged archive fail instead of filling the disk or the memory.
struct ZipLimits {
    uint64_t maxTotalBytes = 512ULL * 1024 * 1024;  // unpacked bytes of all entries together
    uint64_t maxEntryBytes = 256ULL * 1024 * 1024;  // unpacked bytes of one entry
    uint64_t maxEntries = 20000;
};

// Safe zip extraction. Entries with absolute paths, ".." components, backslashes, symbolic links or
// other special files, encrypted entries and duplicate names are refused; the caps reject zip bombs. The
// whole archive (names, sizes and every entry's data and checksum) is checked before anything is written;
// extraction goes to a staging folder beside the destination that is moved into place at the end, so a
// failure leaves the destination as it was.
class ZipArchive {
  public:
    struct Entry {
        std::string name;  // normalised relative path, folders without the trailing '/'
        uint64_t size = 0;
        bool isDirectory = false;
    };

    // Unpacks into destDir (created when missing). Entries already in destDir are replaced by the archive's
    // files; other files there stay.
    static bool extract(const std::string& zipPath, const std::string& destDir, const ZipLimits& limits,
                        std::string& error);
    // Checks the archive completely without writing anything; fills entries when given.
    static bool check(const std::string& zipPath, const ZipLimits& limits, std::string& error,
                      std::vector<Entry>* entries = nullptr);
    // Reads every file entry into memory (after the same checks); keys are the normalised names.
    static bool readAll(const std::string& zipPath, const ZipLimits& limits,
                        std::map<std::string, std::string>& files, std::string& error);
    // The normalised form of an entry name, or false when the name is refused (reason in error).
    static bool normaliseName(const std::string& raw, std::string& name, bool& isDirectory,
                              std::string& error);
};

}  // namespace engine
