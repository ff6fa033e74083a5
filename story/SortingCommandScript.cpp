/*
 * Moves the sprites of itemObject to the layer named in layername, as one step of a block. The
 * move itself is left to StageLayers. A run without an object logs an error, and the block still
 * goes on.
 */
#include "story/SortingCommandScript.h"
#include "flow/CommandRegistry.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/LoadContext.h"
#include "story/StageLayers.h"

namespace story {

void SortingCommandScript::onEnter() {
    if (itemObject)
        StageLayers::moveFigure(*itemObject, layername);
    else
        engine::Log::error("Sort Layer: no object is set (field \"itemObject\"); nothing is sorted");
    continueNext();
}

std::string SortingCommandScript::summary() const {
    return (itemObject ? itemObject->name() : std::string()) + "(" + layername + ")";
}

void SortingCommandScript::check(flow::LoadContext& ctx) const {
    // A missing object is reported only while ctx.validating is off.
    if (!itemObject && !ctx.validating) ctx.problem("no object to sort (field \"itemObject\")");
}

void SortingCommandScript::describe(engine::TypeBuilder<SortingCommandScript>& t) {
    t.name("SortingCommandScript")
        .field("itemObject", &SortingCommandScript::itemObject)
        .field("layername", &SortingCommandScript::layername);
}

static const engine::TypeRegistrar<SortingCommandScript> registrar;

}  // namespace story
