#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Sprite.h"

namespace engine {

// Built-in content by name: sprites under assets/images/NAME.png, text resources under
// assets/resources/NAME (.txt, .csv or .json). Loaded bundles add their own sources in front.
class Resources {
  public:
    static void setAssetsDir(const std::string& dir);
    static const std::string& assetsDir();
    // nullptr when no image of that name exists or it cannot be decoded (the reason is logged). A file's
    // decoded picture is kept for the whole process and shared by every engine (and its sprites) while the
    // file keeps its size and modification time.
    static std::shared_ptr<Sprite> loadSprite(const std::string& name);
    // The same, without keeping the picture in the cache: for large pictures that one screen shows and
    // that should go away with it.
    static std::shared_ptr<Sprite> loadSpriteUncached(const std::string& name);
    static bool spriteExists(const std::string& name);
    static std::optional<std::string> loadText(const std::string& name);

    // Image decoding is provided by the image module; without it sprites carry no texture.
    using Decoder = std::function<std::shared_ptr<Texture>(const std::string& bytes, std::string& error)>;
    static void setDecoder(Decoder decoder);
    static const Decoder& decoder();

    // Extra sprite sources (for example a loaded content bundle), consulted before the built-in folder.
    using SpriteSource = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
    static int addSpriteSource(SpriteSource source);
    static void removeSpriteSource(int id);
    static void clearCache();
    static void reset();
};

}  // namespace engine
