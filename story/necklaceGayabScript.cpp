/*
 * Reads the current chapter on enabling to decide whether the object stays active, and registers
 * the type.
 */
#include "story/necklaceGayabScript.h"

#include "engine/ComponentRegistry.h"

#include "engine/GameObject.h"
#include "state/GameConstants.h"

namespace story {

void necklaceGayabScript::onEnable() {
    const int chapter = state::GameConstants::currentChapterNumber();
    // Either chapter keeps the object; in chapter 8 both comparisons hold and it goes inactive.
    if (chapter != 7 && chapter != 9) gameObject()->setActive(false);
}

void necklaceGayabScript::describe(engine::TypeBuilder<necklaceGayabScript>& t) {
    t.name("necklaceGayabScript");
}

static const engine::TypeRegistrar<necklaceGayabScript> registrar;

}  // namespace story
