/*
 * Finds the shared background objects by name and changes their visibility and picture for the
 * background commands. A lookup that fails gives nullptr, which enable and show accept, so a
 * missing object costs only its own part of the change.
 */
#include "content/StageBackgrounds.h"

#include "content/StageImages.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/SpriteRenderer.h"

namespace content {

engine::SpriteRenderer* StageBackgrounds::renderer(const std::string& objectName, const std::string& who) {
    if (engine::Engine::hasCurrent())
        for (engine::Scene* s : engine::Engine::current().scenes()) {
            // A scene on its way out can still hold an object of the same name; skipping it leaves
            // the search to the scenes that stay.
            if (s->unloading) continue;
            for (auto& root : s->roots()) {
                engine::GameObject* o = root->name() == objectName ? root.get() : root->findDeep(objectName);
                // An object without a sprite renderer does not end the search: the next root is
                // tried.
                if (!o) continue;
                if (auto* r = o->getComponent<engine::SpriteRenderer>()) return r;
            }
        }
    engine::Log::error(who + ": the scene has no \"" + objectName + "\" with a sprite renderer; " +
                       "that background is not changed");
    return nullptr;
}

void StageBackgrounds::enable(engine::SpriteRenderer* renderer, bool enabled) {
    if (renderer) renderer->setEnabled(enabled);
}

void StageBackgrounds::show(engine::SpriteRenderer* renderer, const std::string& image) {
    if (renderer) renderer->sprite = StageImages::background(image);
}

void StageBackgrounds::showPair(engine::SpriteRenderer* own1, engine::SpriteRenderer* own2, bool commonData,
                                const std::string& who, const std::string& image1,
                                const std::string& image2) {
    engine::SpriteRenderer* a = own1;
    engine::SpriteRenderer* b = own2;
    // In common mode the command's own renderers are ignored. Both parts are enabled again here
    // because a single background may have disabled them.
    if (commonData) {
        enable(renderer(single, who), false);
        a = renderer(first, who);
        b = renderer(second, who);
        enable(a, true);
        enable(b, true);
    }
    show(a, image1);
    show(b, image2);
}

}  // namespace content
