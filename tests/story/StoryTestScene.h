#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "flow/Flowchart.h"
#include "platform/LocalAnalyticsSdk.h"
#include "tests/support/TestEngine.h"

namespace story_test {

// A chapter flowchart declaring every variable the story session writes, with a start save point, a
// second save point and three lines.
extern const char* kChapter;

// An engine with ready analytics, scenes and flowchart files served from memory, and a story scene
// builder: a save-point object (autoSave on), a character "Characters/Emma", a canvas with the story
// session, "Levels" with "Level1" ... "Level" + chapters (the given chapters hold a flowchart "S1"), a
// speech dialog (writing at once), a two-option menu (each option with a hidden "Price" tag), an inactive
// pause panel and the story display with its popups (out of coins, reward, no language, ad notice).
class StoryTestScene {
  public:
    StoryTestScene();
    ~StoryTestScene();

    testing_support::TestEngine game;
    platform::LocalAnalyticsSdk* analytics = nullptr;

    void addScene(const std::string& name, const std::string& json) { scenes_[name] = json; }
    void addFile(const std::string& file, const std::string& json) { files_[file] = json; }

    // The scene text; chapterFiles maps chapter numbers to flowchart files; extraLevelObjects are added to
    // the given chapter's object next to its "S1".
    static std::string sceneText(int chapters, const std::map<int, std::string>& chapterFiles,
                                 const std::map<int, std::string>& extraLevelObjects = {},
                                 bool withLevels = true);
    // Serves kChapter (or the given flowchart) as every chapter's file and the scene as "Story<story>Scene".
    void addStoryScene(int story, int chapters, const std::string& flowchart = kChapter);
    // Sets the current story and chapter and loads "Story<story>Scene" as the chapter list does (deferred),
    // then runs the frames of the chapter start.
    void startChapter(int story, int chapter, int frames = 2);

    flow::Flowchart* flowchart(int chapter, const std::string& name = "S1");
    std::string storyText();
    bool tap();
    void frames(int n = 1) { game.frames(n); }
    // A new game process on the same data folder, serving the same scenes and files.
    void restart();
    // The analytics records since the last call ("event name(params)" / "property name(value)").
    std::vector<std::string> newRecords();
    // The records of one event among records.
    static std::vector<std::string> only(const std::vector<std::string>& records, const std::string& event);

  private:
    void addSources();
    std::map<std::string, std::string> scenes_;
    std::map<std::string, std::string> files_;
    int sceneSource_ = -1;
    int fileSource_ = -1;
    size_t seen_ = 0;
};

}  // namespace story_test
