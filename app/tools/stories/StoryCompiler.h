#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/tools/stories/StoryScript.h"

namespace stories {

// A row of a story's localization table: the key and the texts in the table's column order (English,
// French, Italian, German, Spanish, Portuguese, Russian).
struct LocalizationRow {
    std::string key;
    std::vector<std::string> texts;
};

// What a chapter offers, for the writers' statistics and the content's length rules.
struct ChapterStats {
    int chapter = 0;
    long minLines = 0;   // spoken lines and narration on the shortest way from the start to the end
    int choices = 0;     // `choice` statements
    int options = 0;     // options of those choices
    int premium = 0;     // premium options
    int places = 0;      // different places shown
    int savePoints = 0;  // `save` lines (the start save point not counted)
    bool namesHeroine = false;
    bool staged = false;  // someone stands on the stage at some time
};

struct CompiledChapter {
    int number = 0;
    nlohmann::ordered_json flowchart;
    std::vector<LocalizationRow> rows;
    ChapterStats stats;
};

// Turns a story's parsed scripts into the flowchart files and localization rows the game reads. Errors
// (an unknown speaker, animation, place, prop or block, a way through the chapter that ends without
// `end`, a choice with too few options, ...) go to the diagnostics with the script's file and line; a
// chapter with errors is compiled as far as it goes but must not be written.
class StoryCompiler {
  public:
    StoryCompiler(const Manifest& manifest, Diagnostics& diagnostics);

    // The cast's names and the heroine's ("S<n>_<ID>", "S<n>_YOU"), and checks of the manifest.
    std::vector<LocalizationRow> manifestRows();
    CompiledChapter compile(ChapterScript chapter);

    // A chapter that hands over to a hidden-object level (its ways end with `hidden`).
    static bool isHiddenObjectChapter(int story, int chapter);
    static std::string castKey(int story, const std::string& id);
    // The scene object of a character ("Characters/Mara", "Characters/You").
    static std::string characterPath(const std::string& id) { return "Characters/" + id; }
    // The broadcast piece that hides the stage prop (an InGameSpriteOnOffToggle on the prop object).
    static inline const std::string propObject = "CommonPropBG";

  private:
    const Manifest& manifest_;
    Diagnostics& d_;
};

}  // namespace stories
