/*
 * Defers decoding an image until its pixels are first read, then keeps the result in rgba.
 */
#include "engine/Texture.h"

#include "engine/Log.h"

namespace engine {

void Texture::deferPixels(PixelLoader loader) {
    rgba.clear();
    rgba.shrink_to_fit();
    loader_ = loader ? std::make_shared<const PixelLoader>(std::move(loader)) : nullptr;
}

const PixelBytes& Texture::pixels() const {
    if (!loader_) return rgba;
    // Dropped before decoding, so a failed image is tried and logged once, and later calls return
    // the empty rgba.
    auto loader = std::move(loader_);
    loader_.reset();
    // Decoding into a separate texture keeps partial or wrongly sized output out of this one.
    Texture decoded;
    std::string error;
    if (!(*loader)(decoded, error)) {
        Log::error("image: cannot decode the pixels: " + error);
    } else if (decoded.width != width || decoded.height != height ||
               decoded.rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::error("image: the decoded picture is " + std::to_string(decoded.width) + "x" +
                   std::to_string(decoded.height) + ", not the " + std::to_string(width) + "x" +
                   std::to_string(height) + " its header announced (the file changed?)");
    } else {
        rgba = std::move(decoded.rgba);
    }
    return rgba;
}

}  // namespace engine
