/*
 * Keeps a button's chapter-count label up to date from story announcements. awake finds the Text
 * on the same object, onEnable subscribes, and onStoryNumber writes the label once the position
 * matches. The wording of the progress comes from DynamicChapterStatusScript.
 */
#include "content/ChaptersCompletedUIText.h"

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

void ChaptersCompletedUIText::awake() {
    // Looked up once; without a Text the component still listens, and onStoryNumber skips the
    // write.
    chapterText = gameObject()->getComponent<engine::Text>();
    if (!chapterText)
        engine::Log::error("chapter count " + gameObject()->path() + ": the object has no Text");
}

void ChaptersCompletedUIText::onEnable() {
    auto& m = engine::Engine::current().messenger();
    m.markPermanent(kStoryAnnouncement);
    // Enabling again while a subscription is held must not add a second listener.
    if (!listener_)
        listener_ = m.addListener<int, int>(
            kStoryAnnouncement, [this](int story, int position) { onStoryNumber(story, position); });
}

void ChaptersCompletedUIText::onDisable() { listener_.reset(); }

void ChaptersCompletedUIText::onStoryNumber(int story, int position) {
    if (position != currentButtonNumber) return;
    // This condition governs the log line alone; the label below is written for story 1 and for
    // completed stories too.
    if (story != 1 && !state::GameConstants::isStoryCompleted(story))
        engine::Log::info("COMPLETED CHAPTER" +
                          std::to_string(state::GameConstants::currentChapterNumber(story)));
    if (chapterText) chapterText->text = DynamicChapterStatusScript::progressText(story, chapterCount);
}

void ChaptersCompletedUIText::describe(engine::TypeBuilder<ChaptersCompletedUIText>& t) {
    t.name("ChaptersCompletedUIText")
        .field("currentButtonNumber", &ChaptersCompletedUIText::currentButtonNumber);
}

static const engine::TypeRegistrar<ChaptersCompletedUIText> registrar;

}  // namespace content
