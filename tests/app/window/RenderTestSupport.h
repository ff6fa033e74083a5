/*
 * Gives the window tests the means to build a small scene in code, draw it and measure the result.
 * UiBuilder creates elements under a canvas and sprite makes textures in memory; render draws the
 * engine's screen off-screen and returns a Picture, whose methods then count or compare colours in
 * canvas regions. readPng fills the same Picture from a file, so written and drawn images are
 * examined alike. Colours are floats from 0 to 1 throughout, and bytes appear only inside the
 * pixel buffers.
 */
#pragma once
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/OffscreenRenderer.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

// A decoded picture: RGBA rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    // Holds width * height * 4 bytes with no padding between rows; the index arithmetic below
    // relies on it.
    std::vector<uint8_t> rgba;

    // Does not check the range, so callers stay inside the picture. In a picture 5 wide, pixel (2,
    // 1) starts at byte (1 * 5 + 2) * 4 = 28.
    engine::Color at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }
    // Pixels inside the canvas rectangle (x, y of the top-left corner) within tolerance of the colour.
    int count(float x, float y, float w, float h, const engine::Color& c, float tolerance = 0.06f) const {
        int n = 0;
        // The rectangle is cut to the picture, so parts outside count nothing, and the right and
        // bottom ends are exclusive. Fractions are dropped: x 10.7 with width 2 covers the columns
        // 10 and 11. Alpha plays no part in the comparison.
        for (int py = std::max(0, static_cast<int>(y)); py < std::min(height, static_cast<int>(y + h)); ++py)
            for (int px = std::max(0, static_cast<int>(x)); px < std::min(width, static_cast<int>(x + w));
                 ++px) {
                engine::Color p = at(px, py);
                if (std::fabs(p.r - c.r) <= tolerance && std::fabs(p.g - c.g) <= tolerance &&
                    std::fabs(p.b - c.b) <= tolerance)
                    ++n;
            }
        return n;
    }
    float share(float x, float y, float w, float h, const engine::Color& c, float tolerance = 0.06f) const {
        // The area is that of the rectangle asked for, not of the part inside the picture, so what
        // hangs over the edge lowers the share. The minimum of 1 prevents a division by zero.
        float area = std::max(1.0f, std::floor(w) * std::floor(h));
        return static_cast<float>(count(x, y, w, h, c, tolerance)) / area;
    }
    // Goes through count with a 1 x 1 rectangle, so a point outside the picture gives false
    // instead of reading past the buffer.
    bool near(int x, int y, const engine::Color& c, float tolerance = 0.06f) const {
        return count(x, y, 1, 1, c, tolerance) == 1;
    }
    // Number of different colours (quantised to 5 bits a channel).
    size_t distinctColours() const {
        // One flag for each possible key: three channels of 5 bits make 15 bits, or 32768 values.
        std::vector<bool> seen(1 << 15);
        size_t n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Dropping the low 3 bits puts neighbouring shades together. For 255, 128, 0 the parts
            // are 31, 16 and 0, and the key is 31 * 1024 + 16 * 32 = 32256. Alpha is left out.
            size_t key = (rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++n;
            }
        }
        return n;
    }
};

// Reads an 8-bit RGB or RGBA PNG file; nullopt when it is not one.
inline std::optional<Picture> readPng(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    png_image image{};
    // libpng's simplified reader refuses an image whose version is not set, and the other members
    // have to start at zero.
    image.version = PNG_IMAGE_VERSION;
    std::optional<Picture> out;
    if (png_image_begin_read_from_stdio(&image, f)) {
        // Set after the header has been read, which fills in the file's own format, and before the
        // size is computed. From here on libpng converts to four bytes a pixel, whatever the file
        // holds.
        image.format = PNG_FORMAT_RGBA;
        Picture p;
        p.width = static_cast<int>(image.width);
        p.height = static_cast<int>(image.height);
        p.rgba.resize(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows. If decoding fails halfway, out stays empty
        // and the partly filled picture is dropped.
        if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) out = std::move(p);
    }
    // Both clean-up steps run on success and on failure; libpng does not close a file that was
    // handed to it already open.
    png_image_free(&image);
    std::fclose(f);
    return out;
}

// The current screen of the engine drawn off-screen at the reference size.
inline Picture render(engine::Engine& engine, const app::PresenterState& state = {}, int width = 1080,
                      int height = 1920) {
    // A new renderer for each call, so nothing of an earlier picture can be left in this one.
    app::OffscreenRenderer r(width, height);
    r.draw(engine, state);
    return {width, height, r.pixels()};
}

inline engine::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Builds UI under a root "Canvas" object in code.
class UiBuilder {
  public:
    // Keeps a reference to the engine and a plain pointer to the canvas object, so the builder
    // must not be used after the engine is gone.
    explicit UiBuilder(engine::Engine& engine, const std::string& root = "Canvas")
        : engine_(engine), canvas_(engine.createObject(root)) {}
    engine::GameObject* canvas() const { return canvas_; }
    // An element placed by anchoredPosition and size around the parent's centre.
    engine::GameObject* add(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                            engine::GameObject* parent = nullptr) {
        // Without a parent the element goes straight under the canvas. Siblings are drawn in the
        // order of these calls, so a later one covers an earlier one.
        engine::GameObject* o = engine_.createObject(name, parent ? parent : canvas_);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    // An element stretched over its whole parent.
    engine::GameObject* fill(const std::string& name, engine::GameObject* parent = nullptr) {
        // The size is added to the span between the anchors; with anchors at the parent's corners
        // and a size of zero, the rectangle is exactly the parent's.
        engine::GameObject* o = add(name, {0, 0}, {0, 0}, parent);
        auto* rt = o->getComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        return o;
    }
    engine::Image* image(engine::GameObject* o, const engine::Color& c) {
        auto* img = o->addComponent<engine::Image>();
        img->color = c;
        return img;
    }
    engine::Text* text(engine::GameObject* o, const std::string& s, const engine::Color& c, int size = 40,
                       engine::TextAlignment align = engine::TextAlignment::Center) {
        auto* t = o->addComponent<engine::Text>();
        t->text = s;
        t->color = c;
        t->fontSize = size;
        t->alignment = align;
        return t;
    }

  private:
    engine::Engine& engine_;
    engine::GameObject* canvas_;
};

// A texture of one colour, or of two halves (left, right).
inline std::shared_ptr<engine::Sprite> sprite(int w, int h, const engine::Color& left,
                                              const engine::Color& right, float pixelsPerUnit = 100) {
    auto tex = std::make_shared<engine::Texture>();
    tex->width = w;
    tex->height = h;
    tex->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Expects values from 0 to 1 and rounds to the nearest byte, so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With an odd width the right half gets the extra column: for a width of 5 the columns
            // 0 and 1 are left, 2 to 4 right.
            const engine::Color& c = x < w / 2 ? left : right;
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            tex->rgba[i] = byte(c.r);
            tex->rgba[i + 1] = byte(c.g);
            tex->rgba[i + 2] = byte(c.b);
            tex->rgba[i + 3] = byte(c.a);
        }
    // Each call makes a texture of its own, so a test may damage the pixels of one sprite without
    // touching another.
    auto s = std::make_shared<engine::Sprite>();
    s->texture = tex;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace testing_support
