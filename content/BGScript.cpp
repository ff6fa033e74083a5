/*
 * Moves a background between its stored name and the sprite renderer on the same object. copyName
 * takes the name from the sprite now shown, and loadBG turns the stored name back into a sprite;
 * enabling the object runs loadBG.
 */
#include "content/BGScript.h"
#include "engine/ComponentRegistry.h"

#include "content/StageImages.h"
#include "engine/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/AssetBundleConstants.h"
#include "state/GameConstants.h"

namespace content {

void BGScript::onEnable() {
    // With an empty name the renderer keeps the sprite it already has.
    if (!bgName.empty()) loadBG();
}

void BGScript::copyName() {
    auto* r = gameObject() ? gameObject()->getComponent<engine::SpriteRenderer>() : nullptr;
    if (r && r->sprite) bgName = r->sprite->name;
}

void BGScript::loadBG() {
    auto* r = gameObject() ? gameObject()->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) return;
    // The current story is read at each load, so the same bgName can come from another source
    // after the story changes.
    bool pack = state::AssetBundleConstants::isInAssetBundle(state::GameConstants::currentStoryNumber());
    r->sprite = StageImages::load(bgName, pack, StageImages::Fallback::EmptySprite);
}

void BGScript::describe(engine::TypeBuilder<BGScript>& t) {
    t.name("BGScript")
        .field("bgName", &BGScript::bgName)
        .op("copyName", &BGScript::copyName)
        .op("loadBG", &BGScript::loadBG);
}

static const engine::TypeRegistrar<BGScript> registrar;

}  // namespace content
