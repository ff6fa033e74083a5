#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/tools/stories/StoryCompiler.h"
#include "app/tools/stories/StoryScript.h"

namespace stories {

struct BuildOptions {
    std::string root = ".";  // the repository root (assets/ below it)
    std::vector<int> only;   // stories to build; empty for every folder with a story.txt
    bool check = false;      // compare with the files on disk instead of writing
    bool stats = false;      // print each chapter's figures
    bool strict = false;     // fail when a chapter is below the lengths the content must reach
    std::string artRoot;     // where the pictures are looked for (assets/ below it); empty: root
    bool partial = false;    // write a story whose later chapters are not scripted yet (to try it out)
    bool pictures = false;   // list the pictures each story needs, with the manifest's notes for the art
};

// A generated file: its path below the root and its content.
using FileSet = std::map<std::string, std::string>;

// Builds the story folders under assets/stories into the files the game reads: the chapter flowcharts,
// the story's localization table and its entry in the list of tables.
class StoryBuilder {
  public:
    // Every story number with a folder assets/stories/Story<n> holding a story.txt, in order.
    static std::vector<int> storiesIn(const std::string& root);
    // Compiles one story; the files are added to `files` only when the story has no error and, with
    // `waitingFor`, every picture its chapters and scene show exists and (unless `partial`) every chapter
    // of the story is scripted. What is still missing (pictures drawn by starling-generate-art or in a
    // background pack, chapter scripts) goes to `waitingFor`: the story waits, which is not an error.
    static bool buildStory(const std::string& root, int story, FileSet& files, Diagnostics& diagnostics,
                           std::vector<ChapterStats>* stats = nullptr,
                           std::vector<std::string>* waitingFor = nullptr, const std::string& artRoot = "",
                           bool partial = false);
    // A picture the game can show: a built-in image, a resource or an image of a shipped background pack.
    static bool pictureExists(const std::string& root, const std::string& name);
    // Where the chapter's flowchart goes (stories 6 to 11 are downloaded: inside their bundle sources).
    static std::string flowchartPath(int story, int chapter);
    // The name the scene's Flowchart component gives for that file.
    static std::string flowchartReference(int story, int chapter);
    static bool isDownloaded(int story) { return story >= 6 && story <= 11; }
    // The localization rows as the game's CSV table.
    static std::string csv(const std::vector<LocalizationRow>& rows);
    // The list of tables with "Story<n>.csv" for each story added when missing.
    static std::string registerTables(const std::string& localizationJson, const std::vector<int>& stories,
                                      std::string& error);
    // The length rules of docs/story-scripts.md; empty when the chapter meets them.
    static std::vector<std::string> shortfalls(int story, const ChapterStats& stats);

    // The pictures a manifest names: "NAME<TAB>kind<TAB>notes" for each background, prop and body.
    static std::vector<std::string> pictureList(const Manifest& manifest);

    // The whole run of the tool; returns the exit code.
    static int run(const BuildOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace stories
