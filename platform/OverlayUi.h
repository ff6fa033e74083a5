#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace platform {

// Builds the screens that the local SDKs draw over the game (purchase sheet, banner, video overlay) from
// the engine's UI elements, in the persistent scene, so that both presenters show them above every scene
// and send taps to them like to any other control.
class OverlayUi {
  public:
    // A root covering the whole canvas (1080 x 1920), in the persistent scene.
    static engine::GameObject* root(const std::string& name);
    // A child rectangle: centre offset from the parent's centre and size, in canvas pixels.
    static engine::GameObject* rect(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 position, engine::Vec2 size);
    static engine::Image* image(engine::GameObject* object, const engine::Color& color,
                                const std::string& sprite = "", bool blocksTaps = true);
    static engine::Text* text(engine::GameObject* object, const std::string& text, int fontSize,
                              const engine::Color& color, bool bold = false);
    // A button with a label child named "Label".
    static engine::Button* button(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& label, const engine::Color& fill,
                                  std::function<void()> onClick);
    static void destroy(engine::GameObject* root);
};

}  // namespace platform
