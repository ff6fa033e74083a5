#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace engine {

// A rectangle of the world that a tap can hit (see WorldPick). Disabled colliders are not hit.
class BoxCollider2D : public Component {
  public:
    static void describe(engine::TypeBuilder<BoxCollider2D>& t);

    // Size and centre offset in the object's own units (its world scale applies). A zero size takes the
    // rectangle of the SpriteRenderer on the same object.
    Vec2 size;
    Vec2 offset;

    // The collider's rectangle in world units; false when it has no area (no size and no sprite).
    bool worldBounds(Vec2& min, Vec2& max) const;
    bool contains(Vec2 worldPoint) const;
};

}  // namespace engine
