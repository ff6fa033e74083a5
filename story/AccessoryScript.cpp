/*
 * Decides on each enable whether one accessory sprite is visible, from the current chapter and the
 * stored purchases. A change made while the object stays enabled is not picked up until it is
 * enabled again.
 */
#include "story/AccessoryScript.h"

#include "engine/ComponentRegistry.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "story/StoryPurchases.h"

namespace story {
namespace {
// A key that was never stored counts as false, so both must have been set.
bool boughtAndWorn(const std::string& item) {
    return state::Prefs::getBool(StoryPurchases::unlockedKey(item), false) &&
           state::Prefs::getBool(StoryPurchases::wearKey(item), false);
}
}  // namespace

// An object with neither component is left as it is.
void AccessoryScript::showSprite(engine::GameObject& object, bool shown) {
    if (auto* renderer = object.getComponent<engine::SpriteRenderer>())
        renderer->setEnabled(shown);
    else if (auto* image = object.getComponent<engine::Image>())
        image->setEnabled(shown);
}

// The first set flag decides. Both necklace flags default to true, so a bruise or bag object must
// clear them in its scene data.
bool AccessoryScript::shouldShow() const {
    const int chapter = state::GameConstants::currentChapterNumber();
    if (isNeckLace) return chapter == 18 && boughtAndWorn("necklace");
    if (necklace_s7) return chapter == 13 && boughtAndWorn("necklace_s7");
    if (isBruise) return chapter == 1;
    return chapter == 10 && boughtAndWorn("bag");
}

void AccessoryScript::onEnable() { showSprite(*gameObject(), shouldShow()); }

void AccessoryScript::describe(engine::TypeBuilder<AccessoryScript>& t) {
    t.name("AccessoryScript")
        .field("isNeckLace", &AccessoryScript::isNeckLace)
        .field("necklace_s7", &AccessoryScript::necklace_s7)
        .field("isBruise", &AccessoryScript::isBruise);
}

static const engine::TypeRegistrar<AccessoryScript> registrar;

}  // namespace story
