/*
 * Moves each slot's figure to the layer that belongs to the slot number. An empty slot is skipped
 * but keeps its number, so the figures after it do not move up.
 */
#include "story/SortMultiLayerCommand.h"

#include "flow/Character.h"
#include "story/StageLayers.h"

namespace story {

void SortMultiLayerCommand::onEnter() {
    for (int i = 0; i < kSlots; ++i)
        if (flow::Character* c = characters[static_cast<size_t>(i)]; c && c->figure())
            StageLayers::moveFigure(*c->figure(), StageLayers::slotLayer(i, kSlots));
    continueNext();
}

std::string SortMultiLayerCommand::summary() const {
    std::string s;
    for (auto* c : characters)
        if (c) s += (s.empty() ? "" : ", ") + c->displayName();
    return s;
}

}  // namespace story
