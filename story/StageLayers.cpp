/*
 * Puts the sprites below a stage figure on a sorting layer and works out the layer name for a
 * command's slot.
 */
#include "story/StageLayers.h"

#include "engine/GameObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace story {

void StageLayers::moveFigure(engine::GameObject& root, const std::string& layer) {
    for (auto& child : root.children())
        for (engine::SpriteRenderer* r : child->getComponentsInChildren<engine::SpriteRenderer>(true))
            r->sortingLayerName = layer;
}

std::string StageLayers::slotLayer(int slot, int slots) {
    // With 6 slots, slot 0 gives 6 ("Layer_6") and slot 5 gives 1 ("Layer_1_Top").
    int front = slots - slot;  // 1 for the last slot
    return front == 1 ? "Layer_1_Top" : "Layer_" + std::to_string(front);
}

}  // namespace story
