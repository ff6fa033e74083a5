/*
 * Reads zip archives through libzip under the caller's limits: to check them, load them into
 * memory, unpack them to disk or read single entries. Scanning comes first; it refuses bad names,
 * kinds and declared sizes and fills the Item list that the later steps rely on. readEntry then
 * decompresses one Item, counts its real bytes and hands them to a Sink. Extraction writes into a
 * staging folder beside the destination and moves the result over only when everything succeeded.
 * Reader keeps the open archive and its scanned list, so repeated reads need no new scan.
 */
#include "engine/archive/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/Log.h"
#include "engine/files/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// index is the entry's position inside the archive. It is stored because scan skips entries with
// an empty normalised name, so a position in the Item list can differ from it.
struct Item {
    zip_uint64_t index = 0;
    ZipArchive::Entry entry;
};

struct ZipCloser {
    void operator()(zip_t* za) const {
        // zip_discard closes the archive without writing anything back, which suits archives
        // opened read-only.
        if (za) zip_discard(za);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t* f) const {
        if (f) zip_fclose(f);
    }
};

// Returns a null handle on failure, with the reason in error. A missing file is tested first so
// that it gets its own message instead of being reported as damaged.
ZipHandle openZip(const std::string& path, std::string& error) {
    if (!Files::fileExists(path)) {
        error = "no zip file at " + path;
        return nullptr;
    }
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        // zip_open gives only a number, so a zip_error_t is built to get its text. The text must
        // be copied into error before zip_error_fini releases it.
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = "damaged zip " + path + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
    }
    return ZipHandle(za);
}

// Returns true for anything that is neither a regular file nor a folder, and sets symlink to pick
// the message. Entries without Unix attributes count as ordinary, since they carry no file type to
// test.
bool isSpecialFile(zip_t* za, zip_uint64_t index, bool& symlink) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    symlink = false;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    // The Unix mode sits in the upper 16 bits: attributes 0xA1FF0000 give mode 0120777, whose type
    // bits 0120000 mean a symbolic link.
    mode_t mode = static_cast<mode_t>(attributes >> 16);
    mode_t type = mode & S_IFMT;
    symlink = type == S_IFLNK;
    // Type 0 means that the archiver stored no file type, so such an entry is accepted as
    // ordinary.
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

// Names, kinds and declared sizes of every entry, with all refusals applied.
bool scan(zip_t* za, const std::string& path, const ZipLimits& limits, std::vector<Item>& items,
          std::string& error) {
    zip_int64_t count = zip_get_num_entries(za, 0);
    // The comma operator stores the message and then yields false as the return value; the
    // refusals below use the same form.
    if (count < 0) return error = "damaged zip " + path, false;
    if (static_cast<uint64_t>(count) > limits.maxEntries)
        return error = "zip " + path + " has too many entries (" + std::to_string(count) + ")", false;
    // Both sets hold normalised names, and dirs also receives the parent folders that are only
    // implied by longer names.
    std::set<std::string> files, dirs;
    uint64_t declaredTotal = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return error = "damaged zip " + path + ": entry " + std::to_string(i) + " cannot be read", false;
        std::string raw = st.name;
        // libzip decodes a name that is not UTF-8 as code page 437, which turns control bytes into
        // pictographs: the stored bytes are checked as well as the decoded name.
        if (const char* stored = zip_get_name(za, i, ZIP_FL_ENC_RAW))
            for (const char* p = stored; *p; ++p)
                if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F)
                    return error = "zip " + path + ": entry \"" + raw +
                                   "\" refused: control character in the stored name",
                           false;
        std::string name;
        bool isDir = false;
        // On refusal error already holds the reason, and the archive path is put in front of it.
        if (!ZipArchive::normaliseName(raw, name, isDir, error))
            return error = "zip " + path + ": " + error, false;
        bool symlink = false;
        if (isSpecialFile(za, i, symlink))
            return error = "zip " + path + ": entry \"" + raw + "\" is " +
                           (symlink ? "a symbolic link" : "not a plain file or folder"),
                   false;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return error = "zip " + path + ": entry \"" + raw + "\" is encrypted", false;
        if (name.empty()) continue;  // "./"
        // An entry without a recorded size counts as 0 bytes, so readEntry refuses it as soon as
        // it yields any data.
        uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (isDir) {
            dirs.insert(name);
        } else {
            if (size > limits.maxEntryBytes)
                return error = "zip " + path + ": entry \"" + raw + "\" unpacks to too many bytes", false;
            // The running sum catches many entries that are each small enough: with a total limit
            // of 100, sizes 60 and 50 fail at the second entry.
            declaredTotal += size;
            if (declaredTotal > limits.maxTotalBytes)
                return error = "zip " + path + " unpacks to too many bytes", false;
            // Normalised names are compared, so "a" and "./a" collide. Repeated folder entries are
            // accepted, because creating the same folder twice loses nothing.
            if (!files.insert(name).second)
                return error = "zip " + path + ": duplicate entry \"" + name + "\"", false;
        }
        // Records every parent folder: "a/b/c.txt" adds "a" and then "a/b".
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            dirs.insert(name.substr(0, slash));
        Item item;
        item.index = i;
        item.entry.name = name;
        item.entry.size = size;
        item.entry.isDirectory = isDir;
        items.push_back(item);
    }
    // This waits until all names are known, because the clash can appear in either order: "a"
    // before "a/b", or after it.
    for (auto& f : files)
        if (dirs.count(f))
            return error = "zip " + path + ": \"" + f + "\" is both a file and a folder", false;
    return true;
}

using Sink = std::function<bool(const char* data, size_t size, std::string& error)>;

// Decompresses one entry, counting real bytes against the caps (declared sizes may lie) and checking
// its checksum (libzip verifies the CRC once the entry has been read to its end).
bool readEntry(zip_t* za, const std::string& path, const Item& item, const ZipLimits& limits, uint64_t& total,
               const Sink& sink, std::string& error) {
    // The handle closes the entry on every return path below.
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(za, item.index, 0));
    auto where = "zip " + path + ": entry \"" + item.entry.name + "\"";
    if (!file) return error = where + " is damaged: " + zip_strerror(za), false;
    uint64_t read = 0;
    std::vector<char> buf(64 * 1024);
    for (;;) {
        zip_int64_t n = zip_fread(file.get(), buf.data(), buf.size());
        if (n < 0) return error = where + " is damaged: " + zip_file_strerror(file.get()), false;
        if (n == 0) break;
        read += static_cast<uint64_t>(n);
        // total belongs to the caller and runs on across entries, while read starts again at 0 for
        // each one.
        total += static_cast<uint64_t>(n);
        if (read > limits.maxEntryBytes) return error = where + " unpacks to too many bytes", false;
        // Never more than it declared: the declared sizes were checked against the caps before any write.
        if (read > item.entry.size) return error = where + " is damaged: its size does not match", false;
        if (total > limits.maxTotalBytes) return error = "zip " + path + " unpacks to too many bytes", false;
        // The caps are tested before this call, so a chunk that exceeds them never reaches the
        // sink. Without a sink the data is decompressed and dropped, which is how checkOpen tests
        // an archive.
        if (sink && !sink(buf.data(), static_cast<size_t>(n), error)) return false;
    }
    // Catches the opposite case, too little data: an entry that declares 100 bytes and ends after
    // 80.
    if (read != item.entry.size) return error = where + " is damaged: its size does not match", false;
    return true;
}

// Runs the scan and then decompresses every file without keeping the data, so the cheap refusals
// come before the costly pass. items is filled even if a later entry proves damaged.
bool checkOpen(zip_t* za, const std::string& path, const ZipLimits& limits, std::vector<Item>& items,
               std::string& error) {
    if (!scan(za, path, limits, items, error)) return false;
    uint64_t total = 0;
    for (auto& item : items)
        if (!item.entry.isDirectory && !readEntry(za, path, item, limits, total, nullptr, error))
            return false;
    return true;
}

// The staging folder shares the destination's parent, so that a rename does not have to cross file
// systems. The process id separates processes and the counter separates calls: "out/data" in
// process 42 first gives "out/.data.staging-42-0".
std::string stagingName(const fs::path& dest) {
    static std::atomic<unsigned> counter{0};
    return (dest.parent_path() / ("." + dest.filename().string() + ".staging-" + std::to_string(::getpid()) +
                                  "-" + std::to_string(counter++)))
        .string();
}

// Expects items from scan, whose normalised names are relative and free of "..", so that each
// target stays below staging. It stops at the first failure and leaves the partial tree for
// extract to delete.
bool writeStaged(zip_t* za, const std::string& path, const std::vector<Item>& items, const ZipLimits& limits,
                 const std::string& staging, std::string& error) {
    uint64_t total = 0;
    for (auto& item : items) {
        fs::path target = fs::path(staging) / item.entry.name;
        if (item.entry.isDirectory) {
            if (!Files::createDirectory(target.string(), error)) return false;
            continue;
        }
        // Archives need not list their folders, or may list them after their files, so the parent
        // is created for each file.
        if (!Files::createDirectory(target.parent_path().string(), error)) return false;
        // O_EXCL makes the open fail if the path already exists, for example when two names differ
        // only in case on a file system that ignores case. O_NOFOLLOW refuses a symbolic link as
        // the last component.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return error = "cannot create " + target.string() + ": " + std::strerror(errno), false;
        Sink sink = [&](const char* data, size_t size, std::string& err) {
            if (Files::writeToDescriptor(fd, data, size)) return true;
            err = "cannot write " + target.string() + ": " + std::strerror(errno);
            return false;
        };
        bool ok = readEntry(za, path, item, limits, total, sink, error);
        // The disk starts on the file's data now; the whole tree is flushed once at the end.
        if (ok) Files::startWriteBack(fd);
        // close stands first in the condition so that it runs after a failed read too. Its own
        // failure is reported only if all went well before, which keeps the earlier message.
        if (::close(fd) != 0 && ok)
            ok = false, error = "cannot write " + target.string() + ": " + std::strerror(errno);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Builds a relative name with "/" between its parts, without "." parts or a trailing slash:
// "./a/./b/" becomes "a/b" with isDirectory set. On refusal name may hold a partial result, so
// callers must look at the return value first.
bool ZipArchive::normaliseName(const std::string& raw, std::string& name, bool& isDirectory,
                               std::string& error) {
    name.clear();
    isDirectory = false;
    auto refuse = [&](const std::string& why) {
        error = "entry \"" + raw + "\" refused: " + why;
        return false;
    };
    if (raw.empty()) return refuse("empty name");
    for (unsigned char c : raw)
        if (c < 0x20 || c == 0x7F) return refuse("control character in the name");
    if (raw.find('\\') != std::string::npos) return refuse("backslash in the name");
    if (raw[0] == '/') return refuse("absolute path");
    // A colon in second place is taken as a drive prefix, as in "C:/x".
    if (raw.size() >= 2 && raw[1] == ':') return refuse("absolute path");
    std::string body = raw;
    if (body.back() == '/') {
        isDirectory = true;
        body.pop_back();
    }
    size_t start = 0;
    // The comparison includes body.size() so that an empty last part is seen: "a//" leaves the
    // body "a/", whose second part is empty and refused.
    while (start <= body.size()) {
        size_t slash = body.find('/', start);
        std::string part = body.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() && !(body.empty() && isDirectory)) return refuse("empty path component");
        if (part == "..") return refuse("\"..\" in the path");
        if (!part.empty() && part != ".") name += (name.empty() ? "" : "/") + part;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // "./" passes with an empty name, which scan skips, while "." is refused because it would be a
    // file without a name.
    if (name.empty() && !isDirectory) return refuse("no file name");
    return true;
}

// Decompresses every file, so the real sizes and checksums are tested too. entries may be null and
// is replaced only on success.
bool ZipArchive::check(const std::string& zipPath, const ZipLimits& limits, std::string& error,
                       std::vector<Entry>* entries) {
    auto za = openZip(zipPath, error);
    if (!za) return false;
    std::vector<Item> items;
    if (!checkOpen(za.get(), zipPath, limits, items, error)) return false;
    if (entries) {
        entries->clear();
        for (auto& item : items) entries->push_back(item.entry);
    }
    return true;
}

// Loads each file under its normalised name and leaves folders out. On failure the map ends up
// empty, so a caller never sees part of an archive.
bool ZipArchive::readAll(const std::string& zipPath, const ZipLimits& limits,
                         std::map<std::string, std::string>& files, std::string& error) {
    files.clear();
    auto za = openZip(zipPath, error);
    if (!za) return false;
    std::vector<Item> items;
    if (!scan(za.get(), zipPath, limits, items, error)) return false;
    uint64_t total = 0;
    for (auto& item : items) {
        if (item.entry.isDirectory) continue;
        // Creating the map element before reading keeps empty files in the result, since the sink
        // is never called for them.
        std::string& data = files[item.entry.name];
        Sink sink = [&](const char* bytes, size_t size, std::string&) {
            data.append(bytes, size);
            return true;
        };
        if (!readEntry(za.get(), zipPath, item, limits, total, sink, error)) {
            files.clear();
            return false;
        }
    }
    return true;
}

// Unpacks the whole archive into destDir, creating it if needed. Until every entry has been read,
// checked and flushed, only the staging folder is written to.
bool ZipArchive::extract(const std::string& zipPath, const std::string& destDir, const ZipLimits& limits,
                         std::string& error) {
    fs::path dest = fs::path(destDir).lexically_normal();
    // "out/" has an empty last component after normalising, so its parent path "out" is taken as
    // the destination.
    if (dest.has_filename() == false) dest = dest.parent_path();
    if (destDir.empty() || dest.filename().empty() || dest.filename() == "." || dest.filename() == "..") {
        error = "cannot unpack into \"" + destDir + "\": not a folder name";
        return false;
    }
    auto za = openZip(zipPath, error);
    if (!za) return false;
    // Names, kinds and declared sizes are checked before anything is written; the data is checked (sizes,
    // checksums) while it is written into the staging folder, which only a complete archive leaves.
    std::vector<Item> items;
    if (!scan(za.get(), zipPath, limits, items, error)) return false;

    std::error_code ec;
    // symlink_status does not follow links, so a destination that is a symbolic link to a folder
    // is refused as well.
    if (fs::exists(fs::symlink_status(dest, ec)) && !fs::is_directory(fs::symlink_status(dest, ec))) {
        error = "cannot unpack into " + dest.string() + ": it is not a folder";
        return false;
    }
    // A plain "out" has no parent path, so the current folder stands in for it.
    std::string parent = dest.parent_path().empty() ? std::string(".") : dest.parent_path().string();
    if (!Files::createDirectory(parent, error)) return false;
    std::string staging = stagingName(dest);
    // Process ids are reused, so an earlier run that was cut short may have left a folder of the
    // same name.
    Files::deleteDirectory(staging);
    // The order matters: the staged tree is flushed before the move, so that the final name does
    // not appear ahead of its data.
    bool ok = Files::createDirectory(staging, error) &&
              writeStaged(za.get(), zipPath, items, limits, staging, error) &&
              Files::syncFileSystem(staging, error);
    if (ok) {
        // With no destination yet, a single rename makes the complete tree appear at once, and
        // syncing the parent then covers the new name. An existing folder takes the other branch,
        // because rename cannot replace a folder that has contents.
        if (!fs::exists(dest, ec)) {
            if (::rename(staging.c_str(), dest.c_str()) != 0) {
                ok = false;
                error = "cannot move " + dest.string() + " into place: " + std::strerror(errno);
            } else {
                Files::syncDirectory(parent);
            }
        } else {
            ok = Files::moveInto(staging, dest.string(), error);
        }
    }
    // Runs on success and failure alike, so neither a partial tree nor remains of the move are
    // left behind.
    Files::deleteDirectory(staging);
    if (!ok) Log::error("zip: " + error);
    return ok;
}

// State of an open Reader. entries runs parallel to items, and files stores positions in items, so
// items must not be reordered or shortened once open has filled them.
struct ZipArchive::Reader::Impl {
    std::string path;
    ZipLimits limits;
    ZipHandle za;
    std::vector<Item> items;
    std::vector<Entry> entries;
    std::map<std::string, size_t> files;  // name → position in items
};

ZipArchive::Reader::Reader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined after Impl because the unique_ptr needs the complete type to delete it.
ZipArchive::Reader::~Reader() = default;

std::unique_ptr<ZipArchive::Reader> ZipArchive::Reader::open(const std::string& zipPath,
                                                             const ZipLimits& limits, bool checkData,
                                                             std::string& error) {
    if (!Files::fileExists(zipPath)) {
        error = "no zip file at " + zipPath;
        return nullptr;
    }
    // Read through a descriptor of its own: the archive stays readable when its file is removed.
    FILE* file = std::fopen(zipPath.c_str(), "rbe");
    if (!file) {
        error = "cannot open " + zipPath + ": " + std::strerror(errno);
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    // Once created, the source owns the file; until then a failure has to close it here.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &ze);
    if (!source) {
        std::fclose(file);
        error = "cannot open " + zipPath + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    // On success the archive takes over the source, so it is freed by hand only when opening
    // fails.
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!za) {
        zip_source_free(source);  // closes the file
        error = "damaged zip " + zipPath + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    auto impl = std::make_unique<Impl>();
    impl->path = zipPath;
    impl->limits = limits;
    // From here on the handle closes the archive, including on the early return below.
    impl->za = ZipHandle(za);
    // With checkData every file is decompressed once up front. Without it only names, kinds and
    // declared sizes are tested, and damaged data shows up when the entry is read.
    if (checkData ? !checkOpen(za, zipPath, limits, impl->items, error)
                  : !scan(za, zipPath, limits, impl->items, error))
        return nullptr;
    for (size_t i = 0; i < impl->items.size(); ++i) {
        impl->entries.push_back(impl->items[i].entry);
        // Folders appear in entries but not in this map, so has returns false for them and read
        // reports no such entry.
        if (!impl->items[i].entry.isDirectory) impl->files[impl->items[i].entry.name] = i;
    }
    return std::unique_ptr<Reader>(new Reader(std::move(impl)));
}

const std::string& ZipArchive::Reader::path() const { return impl_->path; }
const std::vector<ZipArchive::Entry>& ZipArchive::Reader::entries() const { return impl_->entries; }
bool ZipArchive::Reader::has(const std::string& name) const { return impl_->files.count(name) > 0; }

// Looks the entry up by its normalised name and reads it whole; out is empty on failure. total
// starts at 0, so the total limit applies to each call and not to the Reader's lifetime.
bool ZipArchive::Reader::read(const std::string& name, std::string& out, std::string& error) {
    out.clear();
    auto it = impl_->files.find(name);
    if (it == impl_->files.end())
        return error = "zip " + impl_->path + " has no entry \"" + name + "\"", false;
    const Item& item = impl_->items[it->second];
    out.reserve(static_cast<size_t>(std::min<uint64_t>(item.entry.size, impl_->limits.maxEntryBytes)));
    uint64_t total = 0;
    Sink sink = [&](const char* bytes, size_t size, std::string&) {
        out.append(bytes, size);
        return true;
    };
    if (readEntry(impl_->za.get(), impl_->path, item, impl_->limits, total, sink, error)) return true;
    out.clear();
    return false;
}

// Reads at most size bytes from the start of an entry, which avoids decompressing a large one in
// full to see its beginning.
bool ZipArchive::Reader::readPrefix(const std::string& name, size_t size, std::string& out,
                                    std::string& error) {
    out.clear();
    auto it = impl_->files.find(name);
    if (it == impl_->files.end())
        return error = "zip " + impl_->path + " has no entry \"" + name + "\"", false;
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(impl_->za.get(), impl_->items[it->second].index, 0));
    auto where = "zip " + impl_->path + ": entry \"" + name + "\"";
    if (!file) return error = where + " is damaged: " + zip_strerror(impl_->za.get()), false;
    out.resize(size);
    size_t got = 0;
    // zip_fread may return fewer bytes than requested, so reading goes on until size is reached or
    // the entry ends.
    while (got < size) {
        zip_int64_t n = zip_fread(file.get(), out.data() + got, size - got);
        if (n < 0) return error = where + " is damaged: " + zip_file_strerror(file.get()), false;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    // Cuts out to what was read: asking for 64 bytes of a 10-byte entry gives 10 bytes and still
    // succeeds.
    out.resize(got);
    return true;
}

}  // namespace engine
