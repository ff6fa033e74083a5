#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An allocator that leaves new elements uninitialised: a pixel buffer is written whole by its decoder,
// so filling it with zeros first would only cost time and touch every page twice.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// RGBA pixels, rows top to bottom. A texture made from an image file knows its size from the file's
// header and decodes its pixels the first time they are asked for (pixels()); until then it holds none.
// Layout and hit tests read width and height only, so a screen that is never drawn decodes nothing.
struct Texture {
    int width = 0;
    int height = 0;
    // The decoded pixels (width * height * 4 bytes); empty while a deferred texture is not decoded yet.
    // Code that makes a texture writes them here directly.
    mutable PixelBytes rgba;

    // Decodes the pixels into the texture (width, height and rgba); false with the reason when the data
    // cannot be decoded.
    using PixelLoader = std::function<bool(Texture& into, std::string& error)>;
    // Defers the pixels to loader; width and height must already be set.
    void deferPixels(PixelLoader loader);
    // True while the pixels are deferred and not decoded yet.
    bool deferred() const { return loader_ != nullptr; }
    // The pixels, decoded now when they were deferred. A texture whose data cannot be decoded logs the
    // reason once and has no pixels (rgba stays empty); so does one whose decoded size is not the size
    // its header announced.
    const PixelBytes& pixels() const;

  private:
    mutable std::shared_ptr<const PixelLoader> loader_;  // while deferred
};

}  // namespace engine
