#pragma once
#include <string>
#include <vector>

#include "flow/ContentValidator.h"

namespace content {

// The content check's rules for story scenes ("Story" + n + "Scene", built in or in a bundle):
// - the scene has the story session and its "Levels" object with one "Level" + c per chapter of the story,
//   each with its chapter flowchart, which has a start save point; every flowchart file of the story is
//   the flowchart of one of its chapters;
// - every way through a chapter ends on the end screen ("EndScene"), or, in a chapter that has a
//   hidden-object level, hands over to it ("HiddenObjectScene");
// - every text a chapter shows (lines and options) is a key of the localization table with a text in each
//   of the seven languages (German only in stories 1 to 3, the only ones offered in German), and a text
//   whose English names the heroine ({$name}) names her in every language;
// - every object a chapter's commands name (characters, stage spots, renderers) is in the scene;
// - the scene plays music: its music manager names tracks, each one of the game's sounds.
// A story scene without the story session is a placeholder: it is reported as a warning.
class StoryContentRules {
  public:
    static void check(const flow::ContentValidator::Content& content, std::vector<std::string>& problems,
                      std::vector<std::string>& warnings);
    // Adds the rules to the content check (once; registering again replaces them).
    static void install();
};

}  // namespace content
