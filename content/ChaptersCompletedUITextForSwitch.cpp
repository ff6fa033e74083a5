/*
 * Keeps the chapter count of one fixed story up to date from the shared story announcements. awake
 * finds the Text on the same object, and the subscription lives from onEnable to onDisable.
 * onStoryNumber filters by story and not by button position, then has DynamicChapterStatusScript
 * build the text.
 */
#include "content/ChaptersCompletedUITextForSwitch.h"

#include "content/DynamicChapterStatusScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "state/GameConstants.h"

namespace content {

namespace {
const std::string kStoryAnnouncement = "DynamicChapterStoryNumber";
}

void ChaptersCompletedUITextForSwitch::awake() {
    // If the object has no Text, the error is logged once here and later announcements leave the
    // label alone.
    chapterText = gameObject()->getComponent<engine::Text>();
    if (!chapterText)
        engine::Log::error("chapter count " + gameObject()->path() + ": the object has no Text");
}

void ChaptersCompletedUITextForSwitch::onEnable() {
    auto& m = engine::Engine::current().messenger();
    m.markPermanent(kStoryAnnouncement);
    // An existing subscription is kept, so each announcement is handled once.
    if (!listener_)
        listener_ = m.addListener<int, int>(kStoryAnnouncement,
                                            [this](int s, int position) { onStoryNumber(s, position); });
}

void ChaptersCompletedUITextForSwitch::onDisable() { listener_.reset(); }

void ChaptersCompletedUITextForSwitch::onStoryNumber(int storyNumber, int /*position*/) {
    engine::Log::info("currentStoryNumber<<<<<" + std::to_string(storyNumber));
    // An announcement of story 3 is logged above and dropped here, while story 7 passes from any
    // position. From here on the constant and the argument are equal.
    if (storyNumber != story) return;
    if (!state::GameConstants::isStoryCompleted(story))
        engine::Log::info("COMPLETED CHAPTER" +
                          std::to_string(state::GameConstants::currentChapterNumber(story)));
    if (chapterText) chapterText->text = DynamicChapterStatusScript::progressText(story, chapterCount);
}

void ChaptersCompletedUITextForSwitch::describe(engine::TypeBuilder<ChaptersCompletedUITextForSwitch>& t) {
    t.name("ChaptersCompletedUITextForSwitch")
        .field("currentButtonNumber", &ChaptersCompletedUITextForSwitch::currentButtonNumber);
}

static const engine::TypeRegistrar<ChaptersCompletedUITextForSwitch> registrar;

}  // namespace content
