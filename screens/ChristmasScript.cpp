/*
 * Sets up the story selection screen's seasonal look once, when the component starts. The seasonal
 * switch picks one of two branches, and the white tint and the hiding of the chapter images follow
 * in either case. Missing scene objects are logged and skipped, so the remaining steps still run.
 */
#include "screens/ChristmasScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "state/DynamicConstants.h"

namespace screens {

using engine::Log;

namespace {
// A null parent and a missing child give the same error and a null result, so callers can pass on
// a failed lookup and test once.
engine::GameObject* childOf(engine::GameObject* parent, size_t index, const std::string& what) {
    engine::GameObject* child = parent ? parent->child(index) : nullptr;
    if (!child) Log::error("seasonal decoration: no " + what);
    return child;
}
}  // namespace

void ChristmasScript::start() {
    if (state::DynamicConstants::ChristmasStart() == 1) {
        engine::Scene* scene = gameObject()->scene();
        engine::GameObject* screen = scene ? scene->findDeep(screenObjectName) : nullptr;
        engine::GameObject* background = childOf(screen, 0, "background under \"" + screenObjectName + "\"");
        auto* image = background ? background->getComponent<engine::Image>() : nullptr;
        // When the background itself is missing, childOf() has logged it already, so the second
        // branch reports just a missing image component or picture.
        if (image && decorationBG)
            image->sprite = decorationBG;
        else if (background)
            Log::error("seasonal decoration: the background or the seasonal picture is missing");
        // Each branch touches one layer: this one shows the second and leaves the first as the
        // scene has it.
        if (engine::GameObject* layer = childOf(Decorations, 1, "second decoration layer"))
            layer->setActive(true);
    } else {
        if (engine::GameObject* layer = childOf(Decorations, 0, "first decoration layer"))
            layer->setActive(false);
    }
    if (BG)
        BG->color = engine::Color{1, 1, 1, 1};
    else
        Log::error("seasonal decoration: no screen background");
    // Switches off the image component and leaves its game object active. Empty entries in the
    // list are skipped.
    for (engine::Image* image : chapterImages)
        if (image) image->setEnabled(false);
}

void ChristmasScript::describe(engine::TypeBuilder<ChristmasScript>& t) {
    t.name("ChristmasScript")
        .field("Decorations", &ChristmasScript::Decorations)
        .field("chapterImages", &ChristmasScript::chapterImages)
        .field("BG", &ChristmasScript::BG)
        .field("decorationBG", &ChristmasScript::decorationBG);
}

static const engine::TypeRegistrar<ChristmasScript> registrar;

}  // namespace screens
