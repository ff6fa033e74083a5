#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Files and folders of the app. Paths are plain strings; every operation reports failure through its
// result (and the error text where one is asked for) and never throws.
//
// Everything written through writeAll, copyFile and the downloaders goes to a temporary name in the same
// folder first and is renamed into place once complete, so a crash never leaves a half-written file under
// the final name.
class Files {
  public:
    // The app's persistent data folder and its temporary (cache) folder, from the running engine's config.
    static std::string persistentDataPath();
    static std::string temporaryCachePath();

    static bool exists(const std::string& path);  // a file or a folder
    static bool fileExists(const std::string& path);
    static bool directoryExists(const std::string& path);
    // Size in bytes, -1 when the file does not exist.
    static int64_t fileSize(const std::string& path);

    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    static bool createDirectory(const std::string& path, std::string& error);

    static std::optional<std::string> readAll(const std::string& path);
    static bool readAll(const std::string& path, std::string& out, std::string& error);

    // Atomic write: temporary name in the target folder, flushed to disk, then renamed over the target.
    // Missing parent folders are created.
    static bool writeAll(const std::string& path, const std::string& data);
    static bool writeAll(const std::string& path, const std::string& data, std::string& error);
    // Writes all of data to an open file descriptor, retrying short and interrupted writes.
    static bool writeToDescriptor(int fd, const char* data, size_t size);

    // Copies a file (atomically, as writeAll). An existing target is replaced only when overwrite is set.
    static bool copyFile(const std::string& from, const std::string& to, bool overwrite, std::string& error);
    // Copies a folder tree into target, creating folders as needed and replacing files.
    static bool copyDirectory(const std::string& from, const std::string& to, std::string& error);
    // Renames a file or folder; replaces an existing file target.
    static bool move(const std::string& from, const std::string& to, std::string& error);
    // Moves every file of the tree from into the existing folder to (creating its folders, replacing files
    // there), then flushes each folder's entries once. Every clash (a file where a folder goes, a folder or
    // link where a file goes) is found before the first move.
    static bool moveInto(const std::string& from, const std::string& to, std::string& error);
    // Gives every file of the tree from a second name under to (creating folders, replacing files): hard
    // links, or copies where the file system refuses a link. Links under from are not followed.
    static bool linkTree(const std::string& from, const std::string& to, std::string& error);
    // Asks the disk to start writing an open file's data now, without waiting for it.
    static void startWriteBack(int fd);
    // Flushes everything written to the file system holding path (one wait for many files).
    static bool syncFileSystem(const std::string& path, std::string& error);

    // True when the file is gone afterwards (also when it never existed).
    static bool deleteFile(const std::string& path);
    // Removes a folder with everything in it; true when it is gone afterwards.
    static bool deleteDirectory(const std::string& path);

    // Names (not paths) of the entries of a folder, sorted; empty when it cannot be read.
    static std::vector<std::string> list(const std::string& dir);
    static std::vector<std::string> listFiles(const std::string& dir);
    static std::vector<std::string> listDirectories(const std::string& dir);

    // Free space for the app in whole megabytes on the file system holding path (-1 when unknown).
    static long long freeSpaceMB(const std::string& path);
    // Free space of the persistent data folder; fits DeviceInfo::freeDiskMB.
    static long long freeDiskMB();

    // A name in the folder of path that no other writer of this process or another one uses.
    static std::string temporarySibling(const std::string& path);
    // Flushes a folder's entries (after renames) to disk; best effort.
    static void syncDirectory(const std::string& dir);

    // CRC-32 (zlib polynomial) of a file's bytes; false when it cannot be read.
    static bool crc32(const std::string& path, uint32_t& crc, std::string& error);
    static uint32_t crc32(const std::string& data);
};

}  // namespace engine
