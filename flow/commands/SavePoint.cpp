/*
 * Hands the command itself to the save manager when the block passes it, then lets the block go
 * on.
 */
#include "flow/commands/SavePoint.h"

#include "engine/Engine.h"
#include "flow/Block.h"
#include "flow/CommandRegistry.h"
#include "flow/SaveManager.h"

namespace flow {

// Save points without a key of their own in one block share that block's name as key; with no
// block either, the key is empty.
std::string SavePoint::key() const {
    if (!savePointKey.empty()) return savePointKey;
    return parentBlock() ? parentBlock()->blockName() : std::string();
}

void SavePoint::onEnter() {
    // With no engine running nothing is recorded, and the block still goes on.
    if (engine::Engine::hasCurrent()) SaveManager::instance().addSavePoint(*this);
    continueNext();
}

std::string SavePoint::summary() const { return (isStartPoint ? "start: " : "") + key(); }

void SavePoint::describe(engine::TypeBuilder<SavePoint>& t) {
    t.name("SavePoint")
        .field("savePointKey", &SavePoint::savePointKey)
        .field("description", &SavePoint::description)
        .field("isStartPoint", &SavePoint::isStartPoint);
}

static const engine::TypeRegistrar<SavePoint> registrar;

}  // namespace flow
