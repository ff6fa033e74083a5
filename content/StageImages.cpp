/*
 * Turns an image name into a sprite by trying several places in a fixed order. load tries the raw
 * resource first, then either the background folder or the caller's fallback, and uses decode for
 * both kinds of file. A file that can be read ends the search even when its picture is broken.
 * Nothing is cached here, so each successful decode makes a new sprite and texture.
 */
#include "content/StageImages.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/files/Files.h"
#include "state/AssetBundleConstants.h"
#include "state/GameConstants.h"

namespace content {
namespace {

std::shared_ptr<engine::Sprite> decode(const std::string& name, const std::string& path, bool& readable) {
    // readable tells a file that could not be read from one that could not be decoded: only the
    // first lets load go on to the next place.
    readable = false;
    auto bytes = engine::Files::readAll(path);
    if (!bytes) return nullptr;
    readable = true;
    std::string error;
    std::shared_ptr<engine::Texture> texture;
    if (const auto& decoder = engine::Resources::decoder()) texture = decoder(*bytes, error);
    if (!texture) {
        engine::Log::error("image " + path + " cannot be decoded" + (error.empty() ? "" : ": " + error) +
                           "; nothing is shown");
        // readable is already true here, so a broken picture gives the empty sprite and no
        // fallback is tried.
        return StageImages::emptySprite(name);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 100;
    return sprite;
}

}  // namespace

std::string StageImages::packFolder() { return engine::Files::persistentDataPath() + "/allbackgrounds/"; }

std::shared_ptr<engine::Sprite> StageImages::emptySprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = std::make_shared<engine::Texture>();
    return sprite;
}

// Covers null, a sprite without a texture and a picture without area, such as the one emptySprite
// makes.
bool StageImages::isEmpty(const engine::Sprite* sprite) {
    return !sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0;
}

std::shared_ptr<engine::Sprite> StageImages::load(const std::string& name, bool packStory,
                                                  Fallback fallback) {
    bool readable = false;
    if (name.empty()) return nullptr;
    // The name becomes part of a file path, so separators and the two dot names are refused before
    // any file is opened.
    if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
        name != "..") {
        if (auto sprite =
                decode(name, engine::Resources::assetsDir() + "/resources/" + name + ".bytes", readable);
            readable)
            return sprite;
        // This branch returns in every case: in a pack story the fallback argument has no effect
        // on a plain name.
        if (packStory) {
            auto sprite = decode(name, packFolder() + name + ".bytes", readable);
            if (readable) return sprite;
            engine::Log::warning("image \"" + name + "\" is neither built in nor in the background folder " +
                                 packFolder() + "; nothing is shown");
            return emptySprite(name);
        }
    } else {
        engine::Log::error("image name \"" + name + "\" is not a plain name; nothing is shown");
        return fallback == Fallback::EmptySprite ? emptySprite(name) : nullptr;
    }
    // Reached by plain names outside pack stories that have no raw resource file.
    if (fallback == Fallback::EmptySprite) return emptySprite(name);
    auto sprite = engine::Resources::loadSprite(name);
    if (!sprite) engine::Log::warning("image \"" + name + "\" is not a built-in image; nothing is shown");
    return sprite;
}

std::shared_ptr<engine::Sprite> StageImages::background(const std::string& name) {
    // The current story is read at each call, so the same name can lead to a different place after
    // a change of story.
    return load(name,
                state::AssetBundleConstants::isInAssetBundle(state::GameConstants::currentStoryNumber()),
                Fallback::BuiltInImage);
}

}  // namespace content
