#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/window/DisplayList.h"
#include "app/window/PresenterState.h"
#include "engine/Engine.h"

namespace app {

// Draws the screen into memory with SDL's software renderer: no display is needed. Screenshots and the
// benchmarks use it; it keeps its textures between draws like a window does.
class OffscreenRenderer {
  public:
    // The reference size by default; other sizes letterbox the canvas like a window of that size.
    explicit OffscreenRenderer(int width = 1080, int height = 1920);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (with the reason) when the surface or the renderer could not be made.
    bool ready(std::string& error) const;
    int width() const { return width_; }
    int height() const { return height_; }

    void draw(const DisplayList& list);
    void draw(engine::Engine& engine, const PresenterState& state = {});
    // The picture: RGBA rows top to bottom.
    std::vector<uint8_t> pixels() const;
    bool savePng(const std::string& path, std::string& error) const;

    // Draws the engine's current screen at the reference size and writes it as a PNG file (parent folders
    // are created). False with the reason in error.
    static bool capture(engine::Engine& engine, const std::string& path, std::string& error,
                        const PresenterState& state = {});

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace app
