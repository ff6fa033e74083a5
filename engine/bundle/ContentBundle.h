#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/archive/ZipArchive.h"

namespace engine {

// A content bundle: a zip with manifest.json, scenes/<Name>.json, flowcharts/<name>.json and
// images/<name>.png (or .jpg); the layout is documented in docs/bundle-format.md. A bundle is opened from
// its file, which stays open: the manifest, scenes and flowcharts are read and checked at once, pictures are
// read (their checksums checked) when they are first drawn. Once loaded into the engine, its scenes load by
// name like built-in ones and its images are found by Resources::loadSprite before the built-in folder.
class ContentBundle : public std::enable_shared_from_this<ContentBundle> {
  public:
    static constexpr int kFormatVersion = 1;

    // Opens and checks a bundle file; nullptr with the reason in error when it is damaged or incomplete.
    // Every entry's data is read once to check it, unless dataChecked says that this was done already (a
    // download checked on its way in, a bundle of the cache, which holds only checked downloads).
    static std::shared_ptr<ContentBundle> open(const std::string& zipPath, std::string& error,
                                               bool dataChecked = false);

    // Bundles currently loaded into the engine, in load order.
    static std::vector<std::shared_ptr<ContentBundle>> loadedBundles();
    static std::shared_ptr<ContentBundle> findLoaded(const std::string& name);
    static void unloadAll(bool unloadLoadedObjects);

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& name() const { return name_; }
    int storyNumber() const { return storyNumber_; }
    int formatVersion() const { return formatVersion_; }
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    bool hasScene(const std::string& scene) const;
    std::optional<std::string> sceneText(const std::string& scene) const;
    std::vector<std::string> flowchartNames() const;
    std::optional<std::string> flowchartText(const std::string& name) const;
    std::vector<std::string> imageNames() const;
    bool hasImage(const std::string& name) const;
    // The decoded image (kept while the bundle is loaded); nullptr when missing or not decodable.
    std::shared_ptr<Sprite> loadSprite(const std::string& name);

    bool isLoaded() const { return loaded_; }
    // Makes the scenes and images reachable through the engine. A loaded bundle of the same name is
    // unloaded first (its scenes and images would otherwise shadow this one's).
    void load();
    // Removes the bundle's scenes and images from the engine. With unloadLoadedObjects, scenes of this
    // bundle that are open are unloaded too and the pictures handed out lose their pixels.
    void unload(bool unloadLoadedObjects);

  private:
    ContentBundle() = default;

    std::string name_;
    int storyNumber_ = 0;
    int formatVersion_ = 0;
    std::vector<std::string> sceneNames_;
    std::map<std::string, std::string> scenes_;      // scene name → JSON text
    std::map<std::string, std::string> flowcharts_;  // flowchart name → JSON text
    std::map<std::string, std::string> images_;      // image name → its entry in the archive
    std::shared_ptr<ZipArchive::Reader> archive_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    bool loaded_ = false;
    int sceneSource_ = 0;
    int spriteSource_ = 0;
    const void* sceneSourceEngine_ = nullptr;
};

}  // namespace engine
