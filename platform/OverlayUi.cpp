/*
 * Assembles overlay screens from engine objects, each helper creating or decorating one piece. A
 * caller starts with root, hangs rectangles below it with rect, and puts an image or text on them;
 * button combines these steps. Nothing is remembered here, so the caller keeps the root pointer
 * and passes it to destroy when the screen closes.
 */
#include "platform/OverlayUi.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

engine::GameObject* OverlayUi::root(const std::string& name) {
    auto& eng = engine::Engine::current();
    // With no parent object, the scene has to be named explicitly; the persistent one keeps the
    // overlay independent of the game's current scene.
    engine::GameObject* o = eng.createObject(name, nullptr, &eng.persistentScene());
    auto* r = o->addComponent<engine::RectTransform>();
    r->sizeDelta = {1080, 1920};
    return o;
}

engine::GameObject* OverlayUi::rect(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* o = engine::Engine::current().createObject(name, parent);
    auto* r = o->addComponent<engine::RectTransform>();
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return o;
}

engine::Image* OverlayUi::image(engine::GameObject* object, const engine::Color& color,
                                const std::string& sprite, bool blocksTaps) {
    auto* img = object->addComponent<engine::Image>();
    img->color = color;
    // Without a sprite name the image keeps its default sprite and shows just the colour, as
    // panels and buttons do.
    if (!sprite.empty()) img->sprite = engine::Resources::loadSprite(sprite);
    // A full-canvas image with this set keeps taps from the controls beneath it; pass false for
    // pure decoration.
    img->raycastTarget = blocksTaps;
    return img;
}

engine::Text* OverlayUi::text(engine::GameObject* object, const std::string& text, int fontSize,
                              const engine::Color& color, bool bold) {
    auto* t = object->addComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return t;
}

engine::Button* OverlayUi::button(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& label, const engine::Color& fill,
                                  std::function<void()> onClick) {
    engine::GameObject* o = rect(parent, name, position, size);
    image(o, fill);
    auto* b = o->addComponent<engine::Button>();
    // The subscription is detached, not stored, so whatever onClick captures must stay valid as
    // long as the button can be tapped.
    b->addListener(std::move(onClick)).detach();
    // The label gets the button's own size at offset zero: a 420 x 130 button has a 420 x 130
    // label centred on it. Its text is white whatever the fill, so a pale fill would hide it.
    engine::GameObject* l = rect(o, "Label", {0, 0}, size);
    text(l, label, 44, {1, 1, 1, 1}, true);
    return b;
}

void OverlayUi::destroy(engine::GameObject* root) {
    // Accepts null, and does nothing once the engine is gone, so callers can use it during
    // shutdown.
    if (root && engine::Engine::hasCurrent()) engine::Engine::current().destroy(root);
}

}  // namespace platform
