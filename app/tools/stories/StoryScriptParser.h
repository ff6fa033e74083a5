#pragma once
#include <string>

#include "app/tools/stories/StoryScript.h"

namespace stories {

// Reads the text of a story's manifest (story.txt) and of its chapter scripts (Chapter<c>.txt) into the
// script model. Problems of form (an unknown line, a missing or extra translation, a variable of a
// translation that the English does not have, `else` without `if`, ...) go to the diagnostics with the
// file and line; the parser goes on after each, so that one run lists them all.
class StoryScriptParser {
  public:
    static Manifest parseManifest(const std::string& file, const std::string& text, Diagnostics& diagnostics);
    // story is the manifest's number: it decides which translations are required.
    static ChapterScript parseChapter(const std::string& file, const std::string& text, int story,
                                      Diagnostics& diagnostics);
};

}  // namespace stories
