/*
 * Fills the chapter title card from the current story and chapter each time its object is enabled.
 * onEnable first settles on a valid chapter number, then writes the chapter name, the number and
 * the story title, and sets the loading tip last. The chapter names are parsed on first use and
 * kept in the component for later calls. An unset text reference skips only its own part, and
 * missing data is logged while the rest of the card is still filled.
 */
#include "content/ChapterTextScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"
#include "localization/Utf8Text.h"
#include "state/GameConstants.h"

namespace content {

using engine::Log;
using state::GameConstants;

namespace {
std::string num(int n) { return std::to_string(n); }
// Localized titles can hold letters outside ASCII, which a byte-by-byte conversion would miss.
std::string upper(const std::string& text) { return localization::Utf8Text::toUpper(text); }
}  // namespace

std::vector<std::string> ChapterTextScript::defaultStoryNames() {
    return {"Deruz Eriv Edar",     "Daver. Ovov. Adez.", "Dov Eziraz", "Z Ozizur Evivad",
            "Dadi'zo Divuzuzo...", "Vudadir Azevado",    "Zuv Udidor", "The Ruzu zu Ride",
            "Vuze Durud",          "Dove Ror Avezivur",  "Zovi Davi",  "Zozuzuroz Orizu",
            "D Eduruda Vozivu",    "Zez Izivezod"};
}

int ChapterTextScript::loadingTipCount(int story) {
    return (story == 6 || story == 8 || story == 10 || story == 13) ? 6 : 5;
}

void ChapterTextScript::onEnable() {
    const int story = GameConstants::currentStoryNumber();
    int chapter = GameConstants::currentChapterNumber();
    // The fallback is stored as well as used, so later readers of the current chapter agree with
    // the card. For a story of 30 chapters, both 0 and 31 become 1. chapterName relies on this,
    // since it subtracts 1 from the chapter to get an index.
    if (chapter <= 0 || chapter > GameConstants::totalChaptersInStory()) {
        Log::info("title card: chapter " + num(chapter) + " is not a chapter of story " + num(story) +
                  "; chapter 1 is stored");
        GameConstants::currentChapterNumber.set(1);
        chapter = 1;
    }

    if (chapterNameText) chapterNameText->text = upper(chapterName(story, chapter));

    auto& random = engine::Engine::current().random();
    // The upper bound is exclusive, hence the + 1: story 8 has 6 tips, so range(1, 7) draws 1 to
    // 6.
    randomLoadingInt = random.range(1, loadingTipCount(story) + 1);

    if (chapterNumberText)
        chapterNumberText->text = upper(localization::TextLocalization::Get(chapterKey)) + " " + num(chapter);
    if (storyNameText) {
        // Stories count from 1 and the array from 0, so story 3 takes element 2, "Dov Eziraz" in
        // the default list. The check uses the array's real size because the field can be set to a
        // list of another length.
        if (story >= 1 && story <= static_cast<int>(storyNameArray.size()))
            storyNameText->text = upper(storyNameArray[static_cast<size_t>(story - 1)]);
        else
            Log::error("title card: no title for story " + num(story));
    }

    if (!loadingText) return;
    engine::GameObject* tip = loadingText->gameObject();
    auto* localize = tip->getComponent<localization::TextLocalize>();
    if (!localize) {
        Log::error("title card: the loading text " + tip->path() + " has no localized-text component");
        return;
    }
    // Walks from the card up to its root. The tip object is switched off and on below; if it were
    // the card or one of its parents, that would disable the card in the middle of its own
    // onEnable and then enable it again.
    for (engine::GameObject* o = gameObject(); o; o = o->parent())
        if (o == tip) {
            Log::error("title card: the loading text must not hold the card itself");
            return;
        }
    // The key changes while the object is inactive, so the localized text is enabled with the new
    // key already in place, for example "loading3story8".
    tip->setActive(false);
    localize->key = "loading" + num(randomLoadingInt) + "story" + num(story);
    tip->setActive(true);
}

std::string ChapterTextScript::chapterName(int story, int chapter) {
    // Both members are filled together, so a later call skips the loading and goes straight to the
    // lookup.
    if (json_chapters_string.empty() || dynamicchapters.is_null()) {
        auto text = engine::Resources::loadText(chapterNamesResource);
        if (!text) {
            Log::error("title card: the resource \"" + chapterNamesResource + "\" is missing");
            return "";
        }
        json_chapters_string = *text;
        std::string parseError;
        dynamicchapters = engine::JsonReader::parse(json_chapters_string, parseError);
        if (dynamicchapters.is_discarded() || !dynamicchapters.is_object()) {
            Log::error("title card: the resource \"" + chapterNamesResource + "\" is not a JSON object");
            // Emptying both members makes the next call load the resource again instead of
            // searching an unusable value.
            dynamicchapters = nullptr;
            json_chapters_string.clear();
            return "";
        }
    }
    const std::string member = "Story" + num(story);
    auto it = dynamicchapters.find(member);
    if (it == dynamicchapters.end() || !it->is_array()) {
        Log::error("title card: \"" + chapterNamesResource + "\" has no chapter list \"" + member + "\"");
        return "";
    }
    // Chapter 1 is element 0. A list shorter than the story's chapter count ends in the logged
    // case below and leaves the name blank.
    const size_t index = static_cast<size_t>(chapter - 1);
    if (index >= it->size()) {
        Log::error("title card: \"" + chapterNamesResource + "\" names no chapter " + num(chapter) +
                   " of story " + num(story));
        return "";
    }
    // The title in the player's language: the table's text of the English title (the English title itself
    // while the table has none), written as JSON text.
    const nlohmann::json& title = (*it)[index];
    if (title.is_string())
        return nlohmann::json(localization::TextLocalization::Get(title.get<std::string>())).dump();
    // An entry that is not a string skips the localization table and is shown as its plain JSON
    // text.
    return title.dump();
}

void ChapterTextScript::describe(engine::TypeBuilder<ChapterTextScript>& t) {
    t.name("ChapterTextScript")
        .field("chapterNumberText", &ChapterTextScript::chapterNumberText)
        .field("chapterNameText", &ChapterTextScript::chapterNameText)
        .field("loadingText", &ChapterTextScript::loadingText)
        .field("storyNameText", &ChapterTextScript::storyNameText)
        .field("storyNameArray", &ChapterTextScript::storyNameArray);
}

static const engine::TypeRegistrar<ChapterTextScript> registrar;

}  // namespace content
