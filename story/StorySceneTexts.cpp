/*
 * Puts the story texts of one scene into the player's language and keeps them current through a
 * language-change subscription held from enable to disable.
 */
#include "story/StorySceneTexts.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"
#include "localization/TextLocalization.h"

namespace story {

void StorySceneTexts::onEnable() {
    engine::Scene* scene = gameObject()->scene();
    // The lookup is not limited to this scene, so each flowchart's scene is compared before its
    // texts are touched.
    for (flow::Flowchart* f : flow::Flowchart::findAll(true))
        if (f->gameObject() && f->gameObject()->scene() == scene) texts_.localize(*f);
    for (flow::Character* c : flow::Character::activeCharacters())
        if (c->gameObject() && c->gameObject()->scene() == scene) texts_.localize(*c);
    listener_ =
        localization::TextLocalization::addLocalizationChangedListener([this] { texts_.relocalize(); });
}

// Ends the callback, which captures this.
void StorySceneTexts::onDisable() { listener_.reset(); }

void StorySceneTexts::describe(engine::TypeBuilder<StorySceneTexts>& t) { t.name("StorySceneTexts"); }

static const engine::TypeRegistrar<StorySceneTexts> registrar;

}  // namespace story
