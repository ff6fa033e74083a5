/*
 * Clones a character template once at start and remembers the copy. When there is no template or
 * the cloning fails, placed() stays null, so callers must check it.
 */
#include "avatar/LoadCharacters.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace avatar {

void LoadCharacters::start() {
    if (!characterPrefab1) {
        engine::Log::error("characters: " + gameObject()->path() + " has no character template to place");
        return;
    }
    engine::GameObject* copy = engine::Engine::current().clone(*characterPrefab1, nullptr);
    if (!copy) return;  // the engine logged why
    // Position, rotation and visibility are set on the copy, leaving the template's own values
    // alone.
    copy->setPosition({1, 1, 1});
    copy->localEulerAngles = {0, 0, 0};
    copy->setActive(true);
    placed_ = copy;
}

void LoadCharacters::describe(engine::TypeBuilder<LoadCharacters>& t) {
    t.name("LoadCharacters").field("characterPrefab1", &LoadCharacters::characterPrefab1);
}

static const engine::TypeRegistrar<LoadCharacters> registrar;

}  // namespace avatar
