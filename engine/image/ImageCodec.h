#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace engine {

// PNG and JPEG bytes to RGBA textures and sprites, and PNG encoding. Damaged or unsupported data gives
// nullptr (or false) with the reason in error; it never crashes.
class ImageCodec {
  public:
    enum class Format { Unknown, Png, Jpeg };
    // Images larger than this in either direction are refused (a damaged header must not allocate gigabytes).
    static constexpr int kMaxDimension = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    static Format detect(const std::string& bytes);
    // The picture's size from the start of its data (a PNG's header, a JPEG's frame marker) without
    // decoding it. False with the reason when the start is damaged, not an image, or too short to tell.
    static bool readSize(const std::string& head, int& width, int& height, std::string& error);
    static std::shared_ptr<Texture> decode(const std::string& bytes, std::string& error);
    // A sprite of the whole texture, pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, const std::string& name);
    static std::shared_ptr<Sprite> decodeSprite(const std::string& bytes, const std::string& name,
                                                std::string& error);
    static bool encodePng(const Texture& texture, std::string& out, std::string& error);
};

// Makes the engine's resource loading decode PNG and JPEG images (the app and tests call it once).
void installImageDecoder();

}  // namespace engine
