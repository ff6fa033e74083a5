/*
 * Renders display lists into an SDL surface in memory and hands the result out as packed pixels or
 * a PNG file. Construction never throws on an SDL failure: it keeps the reason, and the missing
 * scene renderer then marks the object as not ready. Callers check ready(), draw one or more
 * times, then read the pixels; capture() runs that whole sequence with a temporary renderer.
 */
#include "app/window/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app/window/PngWriter.h"
#include "app/window/SceneRenderer.h"
#include "app/window/UiLayout.h"

namespace app {

// The scene renderer is created last, so a non-null scene means all three steps worked; otherwise
// error holds the SDL message of the step that failed.
struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::string error;

    Impl(int w, int h) {
        // RGBA32 names a byte order, not a packed integer layout, so the bytes are R, G, B, A on
        // any machine and can go to the PNG writer unconverted.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            error = std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                    " surface: " + SDL_GetError();
            return;
        }
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            error = std::string("cannot make the software renderer: ") + SDL_GetError();
            return;
        }
        scene = std::make_unique<SceneRenderer>(renderer);
    }
    ~Impl() {
        // Teardown runs in reverse: the scene was built on the renderer, and the renderer draws
        // into the surface, so each must go before what it uses.
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Sizes below 1 become 1, both for the surface and for the stored size, so the two agree when rows
// are copied.
OffscreenRenderer::OffscreenRenderer(int width, int height)
    : impl_(std::make_unique<Impl>(std::max(width, 1), std::max(height, 1))),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ready(std::string& error) const {
    if (impl_->scene) return true;
    error = impl_->error;
    return false;
}

void OffscreenRenderer::draw(const DisplayList& list) {
    if (!impl_->scene) return;
    // The surface keeps the last picture: only what changed is drawn again.
    impl_->scene->update(list, UiLayout::fit(static_cast<float>(width_), static_cast<float>(height_)));
    // SDL may queue draw commands; pixels() reads the surface memory directly, so the queue has to
    // be carried out first.
    SDL_RenderFlush(impl_->renderer);
}

void OffscreenRenderer::draw(engine::Engine& engine, const PresenterState& state) {
    draw(DisplayList::build(engine, state));
}

std::vector<uint8_t> OffscreenRenderer::pixels() const {
    std::vector<uint8_t> out;
    SDL_Surface* s = impl_->surface;
    if (!s) return out;
    out.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Copied row by row because the surface's pitch may be larger than width * 4. At width 1080,
    // output row 2 starts at byte 8640, whatever the pitch.
    for (int y = 0; y < height_; ++y)
        std::memcpy(
            out.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4,
            static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
            static_cast<size_t>(width_) * 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return out;
}

bool OffscreenRenderer::savePng(const std::string& path, std::string& error) const {
    if (!ready(error)) return false;
    return PngWriter::write(path, width_, height_, pixels(), error);
}

bool OffscreenRenderer::capture(engine::Engine& engine, const std::string& path, std::string& error,
                                const PresenterState& state) {
    if (path.empty()) {
        error = "no file name for the screenshot";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and needs no folder. A failure in ec is not reported here; if
    // the folder is missing, opening the file fails and gives the error.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    OffscreenRenderer r(static_cast<int>(UiLayout::kCanvasWidth), static_cast<int>(UiLayout::kCanvasHeight));
    if (!r.ready(error)) return false;
    r.draw(engine, state);
    return r.savePng(path, error);
}

}  // namespace app
