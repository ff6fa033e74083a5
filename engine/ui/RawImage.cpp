/*
 * Describes RawImage with its texture and colour, and holds the static registrar for it.
 */
#include "engine/ui/RawImage.h"

#include "engine/ComponentRegistry.h"

namespace engine {

void RawImage::describe(engine::TypeBuilder<RawImage>& t) {
    t.name("RawImage").field("texture", &RawImage::texture).field("color", &RawImage::color);
}

static const engine::TypeRegistrar<RawImage> registrar;

}  // namespace engine
