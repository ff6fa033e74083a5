/*
 * File and folder helpers over POSIX calls and std::filesystem that report failure by return
 * value, often with an error text. Whole files are replaced through writeAll(), which fills a
 * temporary sibling, flushes it and renames it over the target, so a reader finds either the old
 * content or the new. Copying builds on that, moving uses renames, and linkTree() shares file data
 * through hard links. The functions that work on whole trees stop at the first failure and leave
 * in place what they have already done.
 */
#include "engine/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Reads errno, so it has to be called before close() or another call that may overwrite it.
std::string errnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// "saves/a.txt" gives "saves"; a bare "a.txt" has no parent part and gives ".", the current
// folder.
std::string parentOf(const std::string& path) {
    auto parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}
}  // namespace

std::string Files::persistentDataPath() {
    // Without a running engine the data folder is relative to the working directory.
    return Engine::hasCurrent() ? Engine::current().config().dataDir : std::string("data");
}

std::string Files::temporaryCachePath() {
    return Engine::hasCurrent() ? Engine::current().config().tempDir : std::string("data/tmp");
}

bool Files::exists(const std::string& path) {
    // With an error code the lookup does not throw; a path that cannot be examined counts as not
    // there.
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Files::fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::directoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Folders, missing files and errors give -1, so 0 means an empty file.
int64_t Files::fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -1;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

bool Files::createDirectory(const std::string& path) {
    std::string error;
    return createDirectory(path, error);
}

bool Files::createDirectory(const std::string& path, std::string& error) {
    // The comma expression sets the reason and returns false in one statement, a form used
    // throughout these functions.
    if (path.empty()) return error = "empty folder path", false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence decides, not the result of create_directories(), which is also false
    // when the folder was there before.
    if (fs::is_directory(path)) return true;
    error = "cannot create folder " + path + (ec ? ": " + ec.message() : std::string());
    return false;
}

std::optional<std::string> Files::readAll(const std::string& path) {
    std::string out, error;
    if (!readAll(path, out, error)) return std::nullopt;
    return out;
}

bool Files::readAll(const std::string& path, std::string& out, std::string& error) {
    // Cleared here and again after a read error, so a failed call does not hand out part of a
    // file.
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error = errnoText("cannot open", path), false;
    struct stat st {};
    // open() accepts a folder for reading and only read() would fail, so it is caught here with a
    // clearer message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return error = "cannot read " + path + ": it is a folder", false;
    }
    // The size is only a hint for the reservation. The loop runs until read() returns 0, so a file
    // that grew, or one that reports size 0 but has content, is read to its end.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is repeated.
            if (errno == EINTR) continue;
            error = errnoText("cannot read", path);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// The name stays in the target's folder so that the later rename() does not cross file systems.
// The process id and the counter keep writers apart: the first call in process 1234 turns
// "save.json" into "save.json.tmp-1234-0".
std::string Files::temporarySibling(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Flushes the folder's own list of names, without which a finished rename could be lost in a power
// cut. Failures are not reported.
void Files::syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Files::writeAll(const std::string& path, const std::string& data) {
    std::string error;
    if (writeAll(path, data, error)) return true;
    Log::error("files: " + error);
    return false;
}

bool Files::writeAll(const std::string& path, const std::string& data, std::string& error) {
    if (path.empty()) return error = "empty file path", false;
    // A file cannot be renamed over a folder, so this is refused before any data is written.
    if (directoryExists(path)) return error = "cannot write " + path + ": it is a folder", false;
    std::string dir = parentOf(path);
    if (!createDirectory(dir, error)) return false;
    std::string temp = temporarySibling(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return error = errnoText("cannot create", temp), false;
    bool ok = Files::writeToDescriptor(fd, data.data(), data.size());
    if (!ok) error = errnoText("cannot write", temp);
    // The data has to be on disk before the rename; otherwise a crash could leave the final name
    // on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errnoText("cannot flush", temp);
    }
    // close() stands first in the condition so that it runs even after a failed write; its own
    // error is reported only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errnoText("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errnoText("cannot rename into place", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(dir);
    return true;
}

// The whole content passes through memory, and the new file gets the mode writeAll() uses, not
// that of the source.
bool Files::copyFile(const std::string& from, const std::string& to, bool overwrite, std::string& error) {
    if (!fileExists(from)) return error = "cannot copy " + from + ": no such file", false;
    if (!overwrite && exists(to)) return error = "cannot copy to " + to + ": it exists", false;
    std::string data;
    if (!readAll(from, data, error)) return false;
    return writeAll(to, data, error);
}

// Merges into an existing target: files of the same name are replaced, others stay.
bool Files::copyDirectory(const std::string& from, const std::string& to, std::string& error) {
    if (!directoryExists(from)) return error = "cannot copy " + from + ": no such folder", false;
    if (!createDirectory(to, error)) return false;
    std::error_code ec;
    for (auto it = fs::directory_iterator(from, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::string target = (fs::path(to) / name).string();
        // Looks at the entry itself, where status() would follow a link and report what it points
        // to.
        auto status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_symlink(status)) continue;  // links are never followed out of the tree
        if (fs::is_directory(status)) {
            if (!copyDirectory(it->path().string(), target, error)) return false;
        } else if (fs::is_regular_file(status)) {
            if (!copyFile(it->path().string(), target, true, error)) return false;
        }
    }
    // The loop ends in the same way at the last entry and on an error, so only ec tells whether
    // the listing was complete.
    if (ec) return error = "cannot list " + from + ": " + ec.message(), false;
    return true;
}

bool Files::move(const std::string& from, const std::string& to, std::string& error) {
    if (!exists(from)) return error = "cannot move " + from + ": it does not exist", false;
    if (!createDirectory(parentOf(to), error)) return false;
    // Replaces an existing target file in one step. It works only within one file system; across
    // two it fails and the source stays where it was.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return error = errnoText("cannot move " + from + " to", to), false;
    syncDirectory(parentOf(to));
    return true;
}

// Works in two passes. The first walks the staging folder and looks for conflicts without changing
// anything, so a conflict leaves both trees as they were; the second creates the folders and
// renames the files. An entry "a/b.txt" under from ends up as "a/b.txt" under to.
bool Files::moveInto(const std::string& from, const std::string& to, std::string& error) {
    const fs::path staging(from), dest(to);
    std::vector<fs::path> dirs, files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(staging, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), staging, ec);
        if (ec) break;
        fs::path target = dest / rel;
        auto status = fs::symlink_status(target, ec);
        // A target that does not exist yet can leave an error in ec, which would end the walk;
        // status already holds the answer.
        ec.clear();
        bool present = fs::exists(status);
        if (it->is_directory()) {
            // A link is refused even when it points to a folder, because the files would then land
            // outside the target tree.
            if (present && (fs::is_symlink(status) || !fs::is_directory(status)))
                return error =
                           "cannot move into " + to + ": " + target.string() + " is in the way of a folder",
                       false;
            dirs.push_back(rel);
        } else {
            if (present && fs::is_directory(status))
                return error = "cannot move into " + to + ": " + target.string() + " is a folder", false;
            files.push_back(rel);
        }
    }
    if (ec) return error = "cannot read folder " + from + ": " + ec.message(), false;
    for (auto& d : dirs)
        if (!createDirectory((dest / d).string(), error)) return false;
    // Each rename replaces its file in one step, but the group does not: if one fails, the files
    // before it have already moved.
    for (auto& f : files)
        if (::rename((staging / f).c_str(), (dest / f).c_str()) != 0)
            return error = errnoText("cannot move into place", (dest / f).string()), false;
    // Flushing after all renames costs one flush per folder instead of one per file.
    for (auto& d : dirs) syncDirectory((dest / d).string());
    syncDirectory(to);
    return true;
}

// Both trees then share the same file data, so writing into a file in place shows in both.
// Replacing it with writeAll() does not, since that puts a new file under the name.
bool Files::linkTree(const std::string& from, const std::string& to, std::string& error) {
    if (!directoryExists(from)) return error = "cannot link " + from + ": no such folder", false;
    if (!createDirectory(to, error)) return false;
    std::error_code ec;
    for (auto it = fs::directory_iterator(from, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string source = it->path().string();
        std::string target = (fs::path(to) / it->path().filename()).string();
        auto status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_symlink(status)) continue;
        if (fs::is_directory(status)) {
            if (!linkTree(source, target, error)) return false;
        } else if (fs::is_regular_file(status)) {
            if (directoryExists(target)) return error = "cannot link " + target + ": it is a folder", false;
            // link() refuses a name that exists, so the old file goes first; one that was never
            // there is fine.
            if (::unlink(target.c_str()) != 0 && errno != ENOENT)
                return error = errnoText("cannot replace", target), false;
            // Linking fails across file systems, for example, and a full copy then takes its
            // place.
            if (::link(source.c_str(), target.c_str()) != 0 && !copyFile(source, target, true, error))
                return false;
        }
    }
    if (ec) return error = "cannot list " + from + ": " + ec.message(), false;
    return true;
}

// A length of 0 means up to the end of the file. The call starts the writing without waiting for
// it, so it does not promise that the data is on disk.
void Files::startWriteBack(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

bool Files::syncFileSystem(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error = errnoText("cannot open", path), false;
    // Flushes the whole file system that holds path, so one call covers many files written before
    // it.
    bool ok = ::syncfs(fd) == 0;
    if (!ok) error = errnoText("cannot flush", path);
    ::close(fd);
    return ok;
}

bool Files::deleteFile(const std::string& path) {
    if (path.empty()) return false;
    if (directoryExists(path)) return false;
    // A file that was already missing counts as deleted.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::warning(errnoText("files: cannot delete", path));
    return false;
}

bool Files::deleteDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) Log::warning("files: cannot delete " + path + ": " + ec.message());
    // The answer is whether the path is gone, so a folder that never existed gives true.
    return !fs::exists(path, ec);
}

namespace {
// kind 0 takes all entries, 1 regular files, 2 folders. The tests follow links, so a link to a
// folder is listed as a folder. A folder that cannot be read gives an empty list.
std::vector<std::string> listWhere(const std::string& dir, int kind) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so that one entry that cannot be examined does not end the loop.
        std::error_code sec;
        bool isDir = it->is_directory(sec);
        bool isFile = it->is_regular_file(sec);
        if (kind == 0 || (kind == 1 && isFile) || (kind == 2 && isDir))
            out.push_back(it->path().filename().string());
    }
    // The file system returns entries in no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> Files::list(const std::string& dir) { return listWhere(dir, 0); }
std::vector<std::string> Files::listFiles(const std::string& dir) { return listWhere(dir, 1); }
std::vector<std::string> Files::listDirectories(const std::string& dir) { return listWhere(dir, 2); }

long long Files::freeSpaceMB(const std::string& path) {
    // The nearest existing folder answers for paths that are not created yet.
    fs::path p = path.empty() ? fs::path(".") : fs::path(path);
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec)) p = p.parent_path();
    // A relative path with no existing part, such as "new/sub", shrinks to nothing, and the
    // current folder answers.
    if (p.empty()) p = ".";
    struct statvfs st {};
    if (::statvfs(p.c_str(), &st) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. The cast makes the
    // product 64 bits wide: 1,000,000 blocks of 4096 bytes are 4,096,000,000 bytes, which gives
    // 3906 after rounding down.
    unsigned long long bytes = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
    return static_cast<long long>(bytes / (1024ULL * 1024ULL));
}

long long Files::freeDiskMB() { return freeSpaceMB(persistentDataPath()); }

bool Files::crc32(const std::string& path, uint32_t& crc, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error = errnoText("cannot open", path), false;
    // With a null buffer zlib returns the starting value for a new checksum.
    uLong c = ::crc32(0L, Z_NULL, 0);
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        c = ::crc32(c, reinterpret_cast<const Bytef*>(buf), static_cast<uInt>(n));
    }
    ::close(fd);
    // Set only after the whole file was read; on failure the caller's value is untouched.
    crc = static_cast<uint32_t>(c);
    return true;
}

uint32_t Files::crc32(const std::string& data) {
    uLong c = ::crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < data.size()) {
        // zlib takes the length as a uInt, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // is done as 1, 1 and 0.5.
        size_t chunk = std::min<size_t>(data.size() - done, 1u << 30);
        c = ::crc32(c, reinterpret_cast<const Bytef*>(data.data() + done), static_cast<uInt>(chunk));
        done += chunk;
    }
    return static_cast<uint32_t>(c);
}

bool Files::writeToDescriptor(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write() may accept less than it was given: if it takes 60 of 100 bytes, the next round
        // offers the remaining 40.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno still holds the reason, which writeAll() puts into its message.
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace engine
