/*
 * Works out an axis-aligned rectangle in world units from the explicit size or, without one, from
 * the object's sprite. Nothing is cached: each query reads the current position and scale, and
 * rotation plays no part.
 */
#include "engine/BoxCollider2D.h"

#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

// min and max are meaningful only when this returns true.
bool BoxCollider2D::worldBounds(Vec2& min, Vec2& max) const {
    const GameObject* o = gameObject();
    if (!o) return false;
    float x0, y0, x1, y1;
    if (size.x > 0 && size.y > 0) {
        x0 = offset.x - size.x / 2;
        x1 = offset.x + size.x / 2;
        y0 = offset.y - size.y / 2;
        y1 = offset.y + size.y / 2;
    } else {
        auto* r = o->getComponent<SpriteRenderer>();
        if (!r || !r->sprite || !r->sprite->texture) return false;
        const Sprite& s = *r->sprite;
        // 200 pixels at 100 per unit are 2 units wide; a pivot of 0.5 puts them from -1 to 1.
        float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
        float w = static_cast<float>(s.texture->width) / ppu, h = static_cast<float>(s.texture->height) / ppu;
        x0 = -s.pivot.x * w;
        x1 = x0 + w;
        // Mirrors around the pivot, so -1 to 3 becomes -3 to 1. Done before the offset is added,
        // which is therefore not mirrored.
        if (r->flipX) {
            float left = -x1, right = -x0;
            x0 = left;
            x1 = right;
        }
        y0 = -s.pivot.y * h;
        y1 = y0 + h;
        x0 += offset.x;
        x1 += offset.x;
        y0 += offset.y;
        y1 += offset.y;
    }
    Vec3 p = o->position();
    Vec3 sc = o->lossyScale();
    float ax = x0 * sc.x, bx = x1 * sc.x, ay = y0 * sc.y, by = y1 * sc.y;
    // A negative scale swaps the edges, so they are sorted again here.
    min = {p.x + std::min(ax, bx), p.y + std::min(ay, by)};
    max = {p.x + std::max(ax, bx), p.y + std::max(ay, by)};
    // A zero scale leaves no area and counts as no bounds.
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y) &&
           max.x > min.x && max.y > min.y;
}

// Edges count as inside, so a point on the border shared by two boxes is in both.
bool BoxCollider2D::contains(Vec2 p) const {
    Vec2 min, max;
    return worldBounds(min, max) && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

void BoxCollider2D::describe(engine::TypeBuilder<BoxCollider2D>& t) {
    t.name("BoxCollider2D").field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

static const engine::TypeRegistrar<BoxCollider2D> registrar;

}  // namespace engine
