/*
 * Describes RectTransform with its position, size, anchors and pivot, each key spelled like its
 * member, and holds the static registrar, which is constructed without an explicit call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ComponentRegistry.h"

namespace engine {

void RectTransform::describe(engine::TypeBuilder<RectTransform>& t) {
    t.name("RectTransform")
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot);
}

static const engine::TypeRegistrar<RectTransform> registrar;

}  // namespace engine
