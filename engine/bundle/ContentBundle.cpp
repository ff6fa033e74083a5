/*
 * Turns a bundle zip into an object with its texts in memory and connects it to the engine's scene
 * and sprite lookups. open() returns a fully checked bundle or nothing. load() then registers
 * lookup callbacks and enters the bundle in a process-wide registry, and unload() undoes both. The
 * callbacks hold a plain pointer to the bundle, so they have to be removed before it is destroyed.
 * Pictures stay in the archive until loadSprite() first decodes them.
 */
#include "engine/bundle/ContentBundle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"
#include "engine/archive/ZipArchive.h"
#include "engine/image/ImageCodec.h"

namespace engine {
using nlohmann::json;

namespace {

struct Registry {
    // These references keep a loaded bundle alive when nobody else holds it.
    std::vector<std::shared_ptr<ContentBundle>> loaded;
};

Registry& registry() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Registry r;
    return r;
}

bool hasSuffix(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Scene names become part of entry paths, so slashes and the two dot names are refused:
// "chapter-1" passes, "../x" does not. The characters are taken as unsigned because isalnum() is
// undefined for negative values.
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 200) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
    return s != "." && s != "..";
}

// "folder/name.ext" → name when the entry sits directly in folder with one of the extensions.
std::optional<std::string> stemIn(const std::string& entry, const std::string& folder,
                                  const std::vector<std::string>& extensions) {
    // rfind() from position 0 can only match at the start, which makes it a prefix test. With
    // folder "scenes", "scenes/Intro.json" gives "Intro", "scenes/a/b.json" fails on the second
    // slash, and "scenes/.json" fails because no name would be left.
    if (entry.rfind(folder + "/", 0) != 0) return std::nullopt;
    std::string rest = entry.substr(folder.size() + 1);
    if (rest.find('/') != std::string::npos) return std::nullopt;
    for (auto& ext : extensions)
        if (hasSuffix(rest, ext) && rest.size() > ext.size()) return rest.substr(0, rest.size() - ext.size());
    return std::nullopt;
}

}  // namespace

std::shared_ptr<ContentBundle> ContentBundle::open(const std::string& zipPath, std::string& error,
                                                   bool dataChecked) {
    ZipLimits limits;
    auto reader = ZipArchive::Reader::open(zipPath, limits, !dataChecked, error);
    if (!reader) return nullptr;
    // Returns a null pointer so that each check below can set the reason and leave in one
    // statement.
    auto fail = [&](const std::string& why) {
        error = "bundle " + zipPath + ": " + why;
        return nullptr;
    };
    // The texts are read now (they are small and every one is checked); pictures when they are drawn.
    auto readText = [&](const std::string& entry, std::string& text) {
        std::string readError;
        if (reader->read(entry, text, readError)) return true;
        error = "bundle " + zipPath + ": " + readError;
        return false;
    };
    if (!reader->has("manifest.json")) return fail("manifest.json is missing");
    std::string manifestText;
    if (!readText("manifest.json", manifestText)) return nullptr;
    std::string parseError;
    json manifest = JsonReader::parse(manifestText, parseError);
    if (manifest.is_discarded()) return fail("manifest.json is not valid JSON: " + parseError);
    if (!manifest.is_object()) return fail("manifest.json is not a JSON object");
    // The order of the tests matters: operator[] on a missing key would insert a null into the
    // manifest, and get<int>() throws on a value such as a string.
    if (!manifest.contains("formatVersion") || !manifest["formatVersion"].is_number_integer())
        return fail("manifest.json has no integer \"formatVersion\"");
    int version = manifest["formatVersion"].get<int>();
    // With kFormatVersion at 1, only 1 passes; 0 and 2 are refused.
    if (version < 1 || version > kFormatVersion)
        return fail("unsupported bundle format version " + std::to_string(version));
    if (!manifest.contains("name") || !manifest["name"].is_string() ||
        !plainName(manifest["name"].get<std::string>()))
        return fail("manifest.json has no valid \"name\"");
    if (!manifest.contains("story") || !manifest["story"].is_number_integer() ||
        manifest["story"].get<int>() < 0)
        return fail("manifest.json has no valid \"story\" number");
    if (!manifest.contains("scenes") || !manifest["scenes"].is_array())
        return fail("manifest.json has no \"scenes\" list");

    // Nothing is registered with the engine while the bundle is being filled, so a failure below
    // can simply drop it.
    auto bundle = std::shared_ptr<ContentBundle>(new ContentBundle());
    bundle->name_ = manifest["name"].get<std::string>();
    bundle->storyNumber_ = manifest["story"].get<int>();
    bundle->formatVersion_ = version;
    for (auto& entry : manifest["scenes"]) {
        if (!entry.is_string() || !plainName(entry.get<std::string>()))
            return fail("manifest.json lists a scene without a valid name");
        std::string scene = entry.get<std::string>();
        // A repeated name would overwrite its text in the map but stand twice in sceneNames_.
        if (bundle->scenes_.count(scene)) return fail("scene " + scene + " is listed twice");
        std::string sceneText;
        if (!reader->has("scenes/" + scene + ".json"))
            return fail("scene " + scene + " is listed but scenes/" + scene + ".json is missing");
        if (!readText("scenes/" + scene + ".json", sceneText)) return nullptr;
        json doc = JsonReader::parse(sceneText, parseError);
        // Only the outer shape is tested, an object with an "objects" array. The parsed document
        // is then dropped, as scenes_ keeps the text.
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            return fail("scenes/" + scene + ".json is not a scene file" +
                        (parseError.empty() ? "" : ": " + parseError));
        bundle->sceneNames_.push_back(scene);
        bundle->scenes_[scene] = std::move(sceneText);
    }
    // The manifest has to name each scene, but flowcharts and images are found by walking the
    // archive.
    for (auto& item : reader->entries()) {
        if (item.isDirectory) continue;
        const std::string& entry = item.name;
        // A listed scene was read above; it fails this test and the two below and is passed over.
        // Entries outside the three folders fall through the same way, without a warning.
        if (auto scene = stemIn(entry, "scenes", {".json"}); scene && !bundle->scenes_.count(*scene)) {
            Log::warning("bundle " + bundle->name_ + ": " + entry +
                         " is not listed in the manifest; ignored");
        } else if (auto chart = stemIn(entry, "flowcharts", {".json"})) {
            std::string data;
            if (!readText(entry, data)) return nullptr;
            // accept() validates without building a document, which is enough because the text
            // itself is kept.
            if (!json::accept(data)) return fail(entry + " is not valid JSON");
            bundle->flowcharts_[*chart] = std::move(data);
        } else if (auto image = stemIn(entry, "images", {".png", ".jpg", ".jpeg"})) {
            std::string head, readError;
            // The first 16 bytes are used to recognise the format, so a wrongly named file is
            // refused without unpacking the picture.
            if (!reader->readPrefix(entry, 16, head, readError)) return fail(readError);
            if (ImageCodec::detect(head) == ImageCodec::Format::Unknown)
                return fail(entry + " is not a PNG or JPEG image");
            // The extension is not part of the name, so hero.png and hero.jpg would both be "hero"
            // and one would hide the other.
            if (bundle->images_.count(*image)) return fail("image " + *image + " appears twice");
            bundle->images_[*image] = entry;
        }
    }
    // Handed over last, because the loops and readText above still use the local pointer.
    bundle->archive_ = std::move(reader);
    return bundle;
}

// unload() clears loaded_ before the registry lets go, so this matters only for a bundle destroyed
// while still loaded, for instance together with the registry itself.
ContentBundle::~ContentBundle() {
    if (loaded_ && spriteSource_) Resources::removeSpriteSource(spriteSource_);
}

std::vector<std::shared_ptr<ContentBundle>> ContentBundle::loadedBundles() { return registry().loaded; }

// load() unloads an earlier bundle of the same name first, so at most one can match.
std::shared_ptr<ContentBundle> ContentBundle::findLoaded(const std::string& name) {
    for (auto& b : registry().loaded)
        if (b->name() == name) return b;
    return nullptr;
}

void ContentBundle::unloadAll(bool unloadLoadedObjects) {
    // Works on a copy, because unload() erases from the registry while the loop is running.
    auto all = registry().loaded;
    for (auto& b : all) b->unload(unloadLoadedObjects);
}

bool ContentBundle::hasScene(const std::string& scene) const { return scenes_.count(scene) > 0; }

std::optional<std::string> ContentBundle::sceneText(const std::string& scene) const {
    auto it = scenes_.find(scene);
    if (it == scenes_.end()) return std::nullopt;
    return it->second;
}

// The names come out in the map's sorted order, unlike sceneNames(), which keeps the manifest's
// order.
std::vector<std::string> ContentBundle::flowchartNames() const {
    std::vector<std::string> out;
    for (auto& [name, text] : flowcharts_) out.push_back(name);
    return out;
}

std::optional<std::string> ContentBundle::flowchartText(const std::string& name) const {
    auto it = flowcharts_.find(name);
    if (it == flowcharts_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> ContentBundle::imageNames() const {
    std::vector<std::string> out;
    for (auto& [name, bytes] : images_) out.push_back(name);
    return out;
}

bool ContentBundle::hasImage(const std::string& name) const { return images_.count(name) > 0; }

std::shared_ptr<Sprite> ContentBundle::loadSprite(const std::string& name) {
    // Each caller gets the same Sprite object until unload() empties the map. Failures are not
    // remembered, so a picture that could not be read is tried again on the next call.
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    std::string bytes, error;
    if (!archive_ || !archive_->read(it->second, bytes, error)) {
        Log::error("bundle " + name_ + ": cannot read image " + name + ": " + error);
        return nullptr;
    }
    auto sprite = ImageCodec::decodeSprite(bytes, name, error);
    if (!sprite) {
        Log::error("bundle " + name_ + ": cannot decode image " + name + ": " + error);
        return nullptr;
    }
    sprites_[name] = sprite;
    return sprite;
}

void ContentBundle::load() {
    if (loaded_) return;
    if (auto other = findLoaded(name_)) {
        Log::warning("bundle " + name_ + " is already loaded; the earlier copy is unloaded");
        // With false, open scenes of the earlier copy and sprites already handed out are left
        // alone.
        other->unload(false);
    }
    // Static, so the reset hook is added once however many bundles are loaded.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // A new engine starts with no bundle loaded. The old engine's scene sources went with it; the
        // sprite sources are process-wide and are removed here.
        StaticReset::add([] {
            // The list is moved out first, so that unload() finds nothing to erase from the vector
            // this loop walks.
            auto loaded = std::move(registry().loaded);
            registry().loaded.clear();
            for (auto& b : loaded) {
                // Makes the same-engine test in unload() fail, even if a new engine were to sit at
                // the old one's address, so no scene source is removed from the wrong engine.
                b->sceneSourceEngine_ = nullptr;
                b->unload(false);
            }
        });
    }
    // The registry owns loaded bundles; the sources below only live while the bundle is loaded.
    ContentBundle* raw = this;
    // Without a current engine only the images become reachable, and sceneSource_ stays 0.
    if (Engine::hasCurrent()) {
        Engine& engine = Engine::current();
        sceneSource_ =
            engine.addSceneSource([raw](const std::string& scene) { return raw->sceneText(scene); });
        sceneSourceEngine_ = &engine;
    }
    spriteSource_ = Resources::addSpriteSource([raw](const std::string& image) -> std::shared_ptr<Sprite> {
        if (!raw->hasImage(image)) return nullptr;
        return raw->loadSprite(image);
    });
    loaded_ = true;
    // shared_from_this() needs a bundle already owned by a shared_ptr; open() is the one place
    // that creates bundles, and it makes them that way.
    registry().loaded.push_back(shared_from_this());
    Log::info("bundle " + name_ + " loaded");
}

void ContentBundle::unload(bool unloadLoadedObjects) {
    if (!loaded_) return;
    // Cleared before the work starts, so a nested call returns at once.
    loaded_ = false;
    // The source number has a meaning only in the engine that gave it out, so it is used only if
    // that engine is still the current one.
    bool sameEngine = Engine::hasCurrent() && &Engine::current() == sceneSourceEngine_;
    if (sameEngine && sceneSource_) {
        Engine& engine = Engine::current();
        if (unloadLoadedObjects)
            for (auto& scene : sceneNames_)
                if (engine.isSceneLoaded(scene)) engine.unloadScene(scene);
        engine.removeSceneSource(sceneSource_);
    }
    sceneSource_ = 0;
    sceneSourceEngine_ = nullptr;
    if (spriteSource_) Resources::removeSpriteSource(spriteSource_);
    spriteSource_ = 0;
    // The Sprite objects are shared with whoever asked for them, so dropping the texture here
    // empties their copies too. Without the flag they keep their pixels for as long as someone
    // holds them.
    if (unloadLoadedObjects)
        for (auto& [name, sprite] : sprites_) sprite->texture.reset();
    sprites_.clear();
    Log::info("bundle " + name_ + " unloaded");
    auto& loaded = registry().loaded;
    // Last: this may drop the registry's reference to the bundle.
    auto it = std::find_if(loaded.begin(), loaded.end(), [this](auto& b) { return b.get() == this; });
    if (it != loaded.end()) {
        // Holds the bundle until erase() has finished. When keep goes, this object may be
        // destroyed, so no member may be used after this block.
        auto keep = *it;
        loaded.erase(it);
    }
}

}  // namespace engine
