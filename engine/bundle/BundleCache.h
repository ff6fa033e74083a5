#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The persistent cache of downloaded content bundles, keyed by address and version, in the persistent data
// folder ("bundlecache"). An entry is there only when its bundle arrived completely and passed its checks:
// the bundle file is moved into place first and its record (info.json) written last, both atomically.
class BundleCache {
  public:
    // The cache folder exists and can be used.
    static bool ready();
    static std::string rootDir();
    static bool isVersionCached(const std::string& address, uint32_t version);
    // Versions of an address held in the cache, ascending.
    static std::vector<uint32_t> cachedVersions(const std::string& address);
    // Path of the cached bundle file ("" when not cached).
    static std::string cachedPath(const std::string& address, uint32_t version);
    // Moves a checked bundle file into the cache (the source file is consumed).
    static bool store(const std::string& address, uint32_t version, const std::string& bundleFile,
                      uint32_t crc, std::string& error);
    // Removes one entry (a damaged one, for instance).
    static void remove(const std::string& address, uint32_t version);
    // Empties the whole cache; true when nothing is left. Bundles already loaded stay usable.
    static bool clearCache();
    // A fresh path for a download that is not checked yet (inside the cache folder, never a cache entry).
    static std::string incomingPath();
};

}  // namespace engine
