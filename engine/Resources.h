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
    // nullptr when no image of that name exists or its header cannot be read (the reason is logged). With
    // a size reader installed the sprite's texture knows its size from the file's header and decodes its
    // pixels when they are first asked for (Texture::pixels); a file whose pixels then turn out damaged
    // logs the reason and draws as a flat rectangle. A file's texture is kept for the whole process and
    // shared by every engine (and its sprites) while the file keeps its size and modification time.
    static std::shared_ptr<Sprite> loadSprite(const std::string& name);
    // The same, without keeping the sprite in this engine's cache by name.
    static std::shared_ptr<Sprite> loadSpriteUncached(const std::string& name);
    static bool spriteExists(const std::string& name);
    static std::optional<std::string> loadText(const std::string& name);

    // Image decoding is provided by the image module; without it sprites carry no texture.
    using Decoder = std::function<std::shared_ptr<Texture>(const std::string& bytes, std::string& error)>;
    // The picture's size from the first bytes of its file; false when they do not tell (the file is then
    // decoded at once, as without a size reader).
    using SizeReader =
        std::function<bool(const std::string& head, int& width, int& height, std::string& error)>;
    static void setDecoder(Decoder decoder, SizeReader sizeReader = nullptr);
    static const Decoder& decoder();

    // Extra sprite sources (for example a loaded content bundle), consulted before the built-in folder.
    using SpriteSource = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
    static int addSpriteSource(SpriteSource source);
    static void removeSpriteSource(int id);
    static void clearCache();
    static void reset();
};

}  // namespace engine
