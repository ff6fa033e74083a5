#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "flow/SayDialog.h"
#include "tests/support/TestEngine.h"

namespace flow_test {

// Labels written by the test commands, in order.
std::vector<std::string>& journal();

// An engine with scenes and flowchart files served from memory, and a standard story scene: a speech
// dialog (Canvas/SayDialog, tap panel, name, story text and portrait), a menu with three option buttons
// (Canvas/MenuDialog/Option1..3), a character "Characters/Emma" and a flowchart on "Story".
class FlowTestScene {
  public:
    FlowTestScene();
    ~FlowTestScene();

    testing_support::TestEngine game;

    void addScene(const std::string& name, const std::string& json) { scenes_[name] = json; }
    void addFile(const std::string& file, const std::string& json) { files_[file] = json; }
    // The standard scene text with the flowchart reading file; extra objects are appended to the roots.
    static std::string standardScene(const std::string& file, const std::string& extraObjects = "",
                                     float writingSpeed = 0);
    // Serves flowchart as "flowcharts/test/<sceneName>.json" and loads the standard scene at once.
    void loadStory(const std::string& flowchart, const std::string& sceneName = "FlowTest",
                   float writingSpeed = 0);

    flow::Flowchart* flowchart(const std::string& path = "Story");
    flow::SayDialog* sayDialog();
    flow::MenuDialog* menu();
    engine::Text* text(const std::string& path);
    std::string storyText() { return text("Canvas/SayDialog/StoryText")->text; }
    // A tap anywhere on the speech dialog, as the presenters send it.
    bool tap();
    // A click on an object's Button, as `tap PATH` of the scenario runner.
    bool click(const std::string& path);
    void frames(int n = 1) { game.frames(n); }
    // Closes the engine and opens a new one on the same data folder, serving the same scenes and files.
    void restart();

  private:
    void addSources();
    std::map<std::string, std::string> scenes_;
    std::map<std::string, std::string> files_;
    int sceneSource_ = -1;
    int fileSource_ = -1;
};

// Registers the test command types: TestRecord (appends its label to the journal and continues) and
// TestLater (appends its label and waits until the test calls its stored continuation).
void registerTestCommands();
// The continuation stored by the last TestLater that was entered.
std::function<void()>& laterContinuation();

}  // namespace flow_test
