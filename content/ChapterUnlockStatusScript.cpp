/*
 * Switches a story button between its chapter status and its coin price whenever the button's
 * story is announced. The component listens only while enabled, so a disabled badge keeps the
 * state it last showed. Each announcement goes to onStoryNumber, which drops other positions and
 * then turns one object on and the other off.
 */
#include "content/ChapterUnlockStatusScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"

namespace content {

namespace {
const std::string kStoryAnnouncement = "DynamicChapterStoryNumber";

void setActive(engine::GameObject* object, bool active) {
    // Scene references may be unset; a null object is skipped.
    if (object) object->setActive(active);
}
}  // namespace

void ChapterUnlockStatusScript::onEnable() {
    auto& m = engine::Engine::current().messenger();
    m.markPermanent(kStoryAnnouncement);
    // The guard keeps it to one listener per component. The lambda captures this, so the
    // subscription is held as a member and released on disable.
    if (!listener_)
        listener_ = m.addListener<int, int>(
            kStoryAnnouncement, [this](int story, int position) { onStoryNumber(story, position); });
}

// The reset also empties listener_, which lets the next onEnable subscribe again.
void ChapterUnlockStatusScript::onDisable() { listener_.reset(); }

void ChapterUnlockStatusScript::onStoryNumber(int story, int position) {
    if (position != currentButtonNumber) return;
    engine::Log::info("CURRENT UNLOCK STATUS" + std::to_string(currentButtonNumber) + " " +
                      std::to_string(position) + " " + std::to_string(story));
    if (state::GameConstants::checkIfStoryUnlocked(story)) {
        setActive(chapterStatusObject, true);
        setActive(unlockCoinObject, false);
        return;
    }
    // A missing price text is logged, but the badge still changes to its locked look.
    if (unlockCoinValue)
        unlockCoinValue->text = std::to_string(state::DynamicConstants::CoinsForUnlockingStory(story));
    else
        engine::Log::error("lock badge " + gameObject()->path() + ": no price text");
    setActive(unlockCoinObject, true);
    setActive(chapterStatusObject, false);
}

void ChapterUnlockStatusScript::describe(engine::TypeBuilder<ChapterUnlockStatusScript>& t) {
    t.name("ChapterUnlockStatusScript")
        .field("chapterStatusObject", &ChapterUnlockStatusScript::chapterStatusObject)
        .field("unlockCoinObject", &ChapterUnlockStatusScript::unlockCoinObject)
        .field("unlockCoinValue", &ChapterUnlockStatusScript::unlockCoinValue)
        .field("currentButtonNumber", &ChapterUnlockStatusScript::currentButtonNumber);
}

static const engine::TypeRegistrar<ChapterUnlockStatusScript> registrar;

}  // namespace content
