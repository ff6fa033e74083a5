#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace content {

// One file of a zip written by the builder.
struct ZipEntryData {
    std::string name;  // path inside the archive, '/'-separated; a name ending in '/' is a folder
    std::string data;
    bool store = false;  // no compression
};

// Builds the local server's content from the game's source content:
//   <assets>/bundles/Story<n>/{scenes,flowcharts,images}/  →
//   content/starling_diaries/3_5/live1/Android/story<n>bundle <assets>/packs/Story<n>/*.bytes →
//   content/starling_diaries/2_8/Story<n>BGs.zip <assets>/server/**                                     →
//   copied as they are; "${SERVER}" in .json files
//                                                            becomes the server's address
// for the downloadable stories 6 to 11.
class ServerContentBuilder {
  public:
    static constexpr int firstStory = 6;
    static constexpr int lastStory = 11;

    static std::string bundleName(int story);          // "story<n>bundle"
    static std::string bundleRelativePath(int story);  // under the server root
    static std::string packRelativePath(int story);    // under the server root

    static bool writeZip(const std::string& path, const std::vector<ZipEntryData>& entries,
                         std::string& error);
    // A bundle: manifest.json naming every scene, the scenes, flowcharts and images of the source folder.
    static bool buildBundle(const std::string& sourceDir, int story, const std::string& outPath,
                            std::string& error);
    // A background pack: folder "Story<n>BGs" holding the ".bytes" images of the source folder.
    static bool buildPack(const std::string& sourceDir, int story, const std::string& outPath,
                          std::string& error);
    // Everything, into root. Progress lines go to log.
    static bool buildAll(const std::string& assetsDir, const std::string& root, const std::string& serverUrl,
                         std::ostream& log, std::string& error);

    // Writes the generated placeholder pictures of the source content (pack backgrounds, bundle covers,
    // promotion pictures) into the assets folder, replacing earlier ones.
    static bool writePlaceholderArt(const std::string& assetsDir, std::ostream& log, std::string& error);
    // A PNG of the given size: a vertical gradient between two colours (0xRRGGBB) with a lighter band.
    static std::string placeholderPng(int width, int height, unsigned top, unsigned bottom);
};

}  // namespace content
