#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

// The shared background objects of a story scene, found by name each time a command needs them:
// "CommonBg1" and "CommonBg2" (a two-part background), "CommonBgSingle" (a single background shown
// instead of the two parts), "CommonBgOpaque" (independent of those) and "CommonPropBG" (the prop).
class StageBackgrounds {
  public:
    static inline const std::string first = "CommonBg1";
    static inline const std::string second = "CommonBg2";
    static inline const std::string single = "CommonBgSingle";
    static inline const std::string opaque = "CommonBgOpaque";
    static inline const std::string prop = "CommonPropBG";

    // The sprite renderer of the loaded scenes' object of that name (inactive ones included); a scene
    // without it is logged, naming the command, and nullptr returned.
    static engine::SpriteRenderer* renderer(const std::string& objectName, const std::string& who);
    static void enable(engine::SpriteRenderer* renderer, bool enabled);
    // Puts the image (StageImages::background) on the renderer.
    static void show(engine::SpriteRenderer* renderer, const std::string& image);
    // Shows a two-part background: on the command's own renderers, or, with common data, on the scene's
    // two common renderers (the single background hidden).
    static void showPair(engine::SpriteRenderer* own1, engine::SpriteRenderer* own2, bool commonData,
                         const std::string& who, const std::string& image1, const std::string& image2);
};

}  // namespace content
