/*
 * Describes Image by name and fields and holds a static registrar for it; the key imageType stands
 * for the member type, the other keys match their members.
 */
#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"

namespace engine {

void Image::describe(engine::TypeBuilder<Image>& t) {
    t.name("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("imageType", &Image::type)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
}

static const engine::TypeRegistrar<Image> registrar;

}  // namespace engine
