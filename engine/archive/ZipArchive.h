#pragma once
#include <cstdint>
#include <map>
#include <memory>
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
// other special files, encrypted entries and duplicate names are refused; the caps reject zip bombs (no
// entry may unpack to more than it declared, and the declared sizes are held to the caps first). Names,
// kinds and sizes are checked before anything is written; extraction then writes every file once into a
// staging folder beside the destination, checking each entry's data and checksum as it goes, flushes it to
// disk once and moves it into place, so a failure leaves the destination as it was.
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
    // An archive kept open whose entries are read when asked, for content used a piece at a time (a bundle's
    // pictures): nothing is held in memory but the list of entries. open() applies every refusal of names,
    // kinds and declared sizes; with checkData it also reads every entry once to its end (checksums, real
    // sizes against the caps) without keeping any of it, for an archive that was not checked on its way in.
    // The file stays open, so a reader keeps working after its file was removed.
    class Reader {
      public:
        static std::unique_ptr<Reader> open(const std::string& zipPath, const ZipLimits& limits,
                                            bool checkData, std::string& error);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        const std::string& path() const;
        const std::vector<Entry>& entries() const;
        bool has(const std::string& name) const;
        // The whole file entry, its size and checksum checked; false with the reason.
        bool read(const std::string& name, std::string& out, std::string& error);
        // Up to size bytes of the beginning of a file entry (not read to its end, so not checked).
        bool readPrefix(const std::string& name, size_t size, std::string& out, std::string& error);

      private:
        struct Impl;
        explicit Reader(std::unique_ptr<Impl> impl);
        std::unique_ptr<Impl> impl_;
    };

    // The normalised form of an entry name, or false when the name is refused (reason in error).
    static bool normaliseName(const std::string& raw, std::string& name, bool& isDirectory,
                              std::string& error);
};

}  // namespace engine
