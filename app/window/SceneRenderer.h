#pragma once
#include <memory>

#include "app/window/DisplayList.h"
#include "app/window/UiLayout.h"

struct SDL_Renderer;

namespace app {

// Draws display lists with an SDL renderer: a window's, or the software renderer of an off-screen
// surface (screenshots, benchmarks), with the same code. Texts are set in DejaVu Sans (Latin and
// Cyrillic) at the size they show on the output, so they stay sharp in a small window. The textures
// made for pictures and texts are kept between frames and dropped when no longer drawn.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);  // borrowed; must outlive this object
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output to black, then draws the list with the canvas mapped by toOutput (see
    // UiLayout::fit); nothing is drawn outside the canvas.
    void draw(const DisplayList& list, const Affine& toOutput);
    // The same picture, drawn over what the last draw or update left in the output: only the regions
    // where the list changed are drawn again (the whole output when the size or the map changed). The
    // caller makes sure the output still holds that picture (a surface or a target texture does).
    void update(const DisplayList& list, const Affine& toOutput);

    // The font files: $STARLING_FONT_DIR or the system's DejaVu folder.
    static std::string fontPath(bool bold);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
