/*
 * Describes SpriteRenderer with its sprite, colour, sorting layer, order and horizontal flip, each
 * key spelled like its member, and holds the static registrar for the type.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/ComponentRegistry.h"

namespace engine {

void SpriteRenderer::describe(engine::TypeBuilder<SpriteRenderer>& t) {
    t.name("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX);
}

static const engine::TypeRegistrar<SpriteRenderer> registrar;

}  // namespace engine
