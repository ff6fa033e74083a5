/*
 * Moves an object's sprites to a sorting layer, for an object given directly or by its path. The
 * path form looks the object up and then calls the direct form; a missing object is logged and
 * nothing moves.
 */
#include "story/SortingScript.h"
#include "engine/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "story/StageLayers.h"

namespace story {

void SortingScript::sortObjects(engine::GameObject* object, const std::string& layer) {
    if (!object) return engine::Log::error("SortingScript.sortObjects: no object given");
    StageLayers::moveFigure(*object, layer);
}

void SortingScript::sortObjectsAt(const std::string& path, const std::string& layer) {
    // Without a current engine the path counts as not found.
    engine::GameObject* object =
        engine::Engine::hasCurrent() ? engine::Engine::current().find(path, true) : nullptr;
    if (!object) return engine::Log::error("SortingScript.sortObjects: no object at " + path);
    sortObjects(object, layer);
}

void SortingScript::describe(engine::TypeBuilder<SortingScript>& t) {
    t.name("SortingScript").op("sortObjects", &SortingScript::sortObjectsAt);
}

static const engine::TypeRegistrar<SortingScript> registrar;

}  // namespace story
