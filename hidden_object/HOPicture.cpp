#include "hidden_object/HOPicture.h"

#include "engine/ComponentRegistry.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/SpriteRenderer.h"

namespace hidden_object {

void HOPicture::awake() { show(); }
void HOPicture::onEnable() { show(); }

void HOPicture::show() {
    auto* r = gameObject()->getComponent<engine::SpriteRenderer>();
    if (!r) {
        engine::Log::error("hidden object: the picture " + gameObject()->path() + " has no SpriteRenderer");
        return;
    }
    if (r->sprite && r->sprite->name == image) return;
    r->sprite = engine::Resources::loadSpriteUncached(image);
    if (!r->sprite) engine::Log::error("hidden object: picture \"" + image + "\" not found");
}

void HOPicture::onDisable() {
    if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>()) r->sprite = nullptr;
}

bool HOPicture::worldBounds(engine::Vec2& min, engine::Vec2& max) const {
    auto* r = gameObject()->getComponent<engine::SpriteRenderer>();
    if (!r || !r->sprite || !r->sprite->texture) return false;
    const auto& s = *r->sprite;
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    engine::Vec3 scale = gameObject()->lossyScale();
    float w = static_cast<float>(s.texture->width) / ppu * std::abs(scale.x);
    float h = static_cast<float>(s.texture->height) / ppu * std::abs(scale.y);
    engine::Vec3 p = gameObject()->position();
    min = {p.x - s.pivot.x * w, p.y - s.pivot.y * h};
    max = {min.x + w, min.y + h};
    return w > 0 && h > 0;
}

void HOPicture::describe(engine::TypeBuilder<HOPicture>& t) {
    t.name("HOPicture").field("image", &HOPicture::image);
}
static const engine::TypeRegistrar<HOPicture> registrar;

}  // namespace hidden_object
