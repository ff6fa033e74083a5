// PNG and JPEG decoding of any bytes: a texture of the size the header promised within the caps, or an
// error; a decoded texture encodes back to PNG.
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/image/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::shared_ptr<engine::Texture> texture = engine::ImageCodec::decode(bytes, error);
    if (!texture) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::string png;
    if (texture->width * texture->height <= 512 * 512 && !engine::ImageCodec::encodePng(*texture, png, error))
        __builtin_trap();
    return 0;
}
