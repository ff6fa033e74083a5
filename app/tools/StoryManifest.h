#pragma once
#include <map>
#include <string>
#include <vector>

namespace art {

// What a story's manifest (assets/stories/Story<n>/story.txt) says exists: its cast, places and props by
// ID, each with the art notes after "|". The art code decides how each one looks; the manifest only names
// them.
struct StoryManifest {
    struct Entry {
        std::string id;
        std::string notes;
    };
    int story = 0;
    std::vector<Entry> cast;
    std::vector<Entry> places;
    std::vector<Entry> props;

    // Reads every Story<n>/story.txt under the folder (a missing folder gives none); a file that cannot
    // be read or names no story is an error "FILE: message".
    static std::map<int, StoryManifest> readAll(const std::string& storiesDir,
                                                std::vector<std::string>& errors);
    static bool parse(const std::string& text, StoryManifest& out, std::string& error);
};

}  // namespace art
