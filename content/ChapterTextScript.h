#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace content {

// The chapter title card shown while a chapter loads: "CHAPTER " + c, the story's title, the chapter's name
// from the resource "ChapterNames" and a loading tip drawn at random, each time the card is shown.
//
// "ChapterNames" is a JSON object with one member "Story" + n per story, an array of chapter names in
// chapter order, in English. The name is shown in the player's language (the localization entry keyed by
// the English name, assets/localization/ChapterTitles.csv), as its JSON text in capitals (a string keeps
// its double quotes).
// The tip is the localization entry "loading" + k + "story" + n, k drawn from 1 to 6 for stories 6, 8, 10
// and 13 and from 1 to 5 for the others.
class ChapterTextScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ChapterTextScript>& t);
    static inline const std::string chapterNamesResource = "ChapterNames";
    // The word before the chapter number on the card, from the localization table.
    static inline const std::string chapterKey = "CHAPTER";

    engine::Text* chapterNumberText = nullptr;
    engine::Text* chapterNameText = nullptr;
    engine::Text* loadingText = nullptr;
    engine::Text* storyNameText = nullptr;
    std::vector<std::string> storyNameArray = defaultStoryNames();
    int randomLoadingInt = 0;
    std::string json_chapters_string;
    nlohmann::json dynamicchapters;

    static std::vector<std::string> defaultStoryNames();
    // The number of loading tips of a story.
    static int loadingTipCount(int story);

    void onEnable() override;

  private:
    std::string chapterName(int story, int chapter);
};

}  // namespace content
