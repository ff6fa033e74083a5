/*
 * Puts the figure of each filled slot on that slot's stage layer and goes straight on to the next
 * command.
 */
#include "story/NewSortMultiLayerCommand.h"
#include "flow/CommandRegistry.h"

#include "flow/Character.h"
#include "story/StageLayers.h"

namespace story {

void NewSortMultiLayerCommand::onEnter() {
    // The layer follows the slot number, so an empty slot leaves a gap rather than shifting the
    // later figures.
    for (int i = 0; i < kSlots; ++i)
        if (flow::Character* c = characters[static_cast<size_t>(i)]; c && c->figure())
            StageLayers::moveFigure(*c->figure(), StageLayers::slotLayer(i, kSlots));
    continueNext();
}

std::string NewSortMultiLayerCommand::summary() const {
    std::string s;
    for (auto* c : characters)
        if (c) s += (s.empty() ? "" : ", ") + c->displayName();
    return s;
}

void NewSortMultiLayerCommand::describe(engine::TypeBuilder<NewSortMultiLayerCommand>& t) {
    t.name("NewSortMultiLayerCommand");
    // The first field has no number and the rest start at 2: "character", "character2" and so on
    // up to "character12". Each reader captures its own i by value, which ties it to one slot.
    for (int i = 0; i < kSlots; ++i)
        t.custom(i == 0 ? std::string("character") : "character" + std::to_string(i + 1),
                 [i](NewSortMultiLayerCommand* c, const nlohmann::json& j, flow::LoadContext& ctx,
                     std::string& error) {
                     return flow::readFlowField(j, c->characters[static_cast<size_t>(i)], ctx, error);
                 });
}

static const engine::TypeRegistrar<NewSortMultiLayerCommand> registrar;

}  // namespace story
