/*
 * Stores downloaded bundles on disk, one folder per address and version, each holding bundle.zip
 * and an info.json that describes it. The record decides whether an entry exists: store() and
 * remove() delete it before touching the rest, and store() writes it back last. Lookups go through
 * readRecord(), which compares the record with the request and with the file's size. Downloads get
 * a path from incomingPath() and enter the cache when store() moves them.
 */
#include "engine/bundle/BundleCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/files/Files.h"

namespace engine {
using nlohmann::json;

namespace {

// Gives a folder name of 16 hex digits, plus the terminator in buf. Two addresses could share a
// hash; readRecord() compares the full address, so that is not taken for a hit.
std::string keyOf(const std::string& address) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : address) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string entryDir(const std::string& address, uint32_t version) {
    return BundleCache::rootDir() + "/" + keyOf(address) + "/v" + std::to_string(version);
}

std::string incomingDir() { return BundleCache::rootDir() + "/.incoming"; }

// The record of an entry, when it is complete and belongs to this address and version.
bool readRecord(const std::string& address, uint32_t version, int64_t& size) {
    std::string dir = entryDir(address, version);
    auto text = Files::readAll(dir + "/info.json");
    if (!text) return false;
    std::string error;
    json info = JsonReader::parse(*text, error);
    // A record that is not what this version writes (or was damaged) makes the entry unusable.
    if (info.is_discarded() || !info.is_object()) return false;
    // A missing field comes back as a JSON null, which fails the type tests below before any get()
    // is tried.
    auto field = [&](const char* name) { return info.contains(name) ? info[name] : json(); };
    if (!field("address").is_string() || field("address").get<std::string>() != address ||
        !field("version").is_number_integer() ||
        field("version").get<long long>() != static_cast<long long>(version) ||
        !field("size").is_number_integer())
        return false;
    size = field("size").get<long long>();
    // A record of 500 bytes beside a 300-byte zip does not count as cached.
    return size >= 0 && Files::fileSize(dir + "/bundle.zip") == size;
}

}  // namespace

std::string BundleCache::rootDir() { return Files::persistentDataPath() + "/bundlecache"; }

bool BundleCache::ready() {
    std::string root = rootDir();
    if (!Files::createDirectory(root)) return false;
    // Downloads cut off by a crash or a kill of an earlier run are never resumed: drop them once.
    static std::set<std::string> swept;
    // The insert succeeds only once per root in a process; sweeping on later calls would delete
    // downloads under way.
    if (swept.insert(root).second) Files::deleteDirectory(incomingDir());
    return Files::createDirectory(incomingDir());
}

bool BundleCache::isVersionCached(const std::string& address, uint32_t version) {
    int64_t size = 0;
    return !address.empty() && readRecord(address, version, size);
}

std::vector<uint32_t> BundleCache::cachedVersions(const std::string& address) {
    std::vector<uint32_t> out;
    for (auto& name : Files::listDirectories(rootDir() + "/" + keyOf(address))) {
        if (name.size() < 2 || name[0] != 'v') continue;
        char* end = nullptr;
        unsigned long v = std::strtoul(name.c_str() + 1, &end, 10);
        // "v12" gives 12, while "v1x" stops at the x and is skipped. A folder without a valid
        // record is left out too.
        if (*end == 0 && v <= UINT32_MAX && isVersionCached(address, static_cast<uint32_t>(v)))
            out.push_back(static_cast<uint32_t>(v));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string BundleCache::cachedPath(const std::string& address, uint32_t version) {
    return isVersionCached(address, version) ? entryDir(address, version) + "/bundle.zip" : std::string();
}

// Takes over bundleFile by moving it, so after success it is no longer at its old path.
bool BundleCache::store(const std::string& address, uint32_t version, const std::string& bundleFile,
                        uint32_t crc, std::string& error) {
    if (!ready()) return error = "the bundle cache folder " + rootDir() + " cannot be used", false;
    int64_t size = Files::fileSize(bundleFile);
    if (size < 0) return error = "no bundle file at " + bundleFile, false;
    std::string dir = entryDir(address, version);
    // The record goes first so that a half-replaced entry never counts as cached.
    Files::deleteFile(dir + "/info.json");
    if (!Files::createDirectory(dir, error)) return false;
    if (!Files::move(bundleFile, dir + "/bundle.zip", error)) return false;
    // Until this record is written the entry is unusable, so a failed move or a crash before this
    // point never leaves a cached version behind.
    json info = {{"address", address}, {"version", version}, {"crc", crc}, {"size", size}};
    return Files::writeAll(dir + "/info.json", info.dump(2) + "\n", error);
}

// With the record gone first, a folder that is only partly deleted is no longer seen as cached.
void BundleCache::remove(const std::string& address, uint32_t version) {
    std::string dir = entryDir(address, version);
    Files::deleteFile(dir + "/info.json");
    Files::deleteDirectory(dir);
}

bool BundleCache::clearCache() {
    std::string root = rootDir();
    bool ok = true;
    // Downloads under way keep their incoming files; they are checked and stored when they end.
    for (auto& name : Files::list(root))
        if (name != ".incoming") ok = Files::deleteDirectory(root + "/" + name) && ok;
    Log::info("bundle cache cleared");
    return ok;
}

// Process id and counter give names such as 4321-0.bundle, different for each call. ready() must
// come first, so that its one sweep of the incoming folder happens before a download is put there.
std::string BundleCache::incomingPath() {
    static std::atomic<unsigned> counter{0};
    ready();
    return incomingDir() + "/" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".bundle";
}

}  // namespace engine
