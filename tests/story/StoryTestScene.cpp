/*
 * Gives story tests a complete scene without asset files: it writes scenes and flowcharts as JSON
 * text, keeps them in two maps and serves them to the engine through source callbacks. Tests
 * register content with addStoryScene() or addScene() and addFile(), then enter it with
 * startChapter(). After that they read the dialog and the analytics records. The position kept in
 * seen_ splits the growing record list into the part already read and the part still new.
 */
#include "tests/story/StoryTestScene.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "flow/SayDialog.h"
#include "state/GameConstants.h"
#include "story/SaveScript.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace story_test {

// The starting values are markers: "unset" or -1 in a test means that the chapter start did not
// write the variable. One tap after "one" runs past the Middle save point and shows "two".
const char* kChapter = R"({"version": 1,
  "variables": [
    {"name": "name", "type": "string", "value": "unset"},
    {"name": "HasCoins", "type": "boolean", "value": false},
    {"name": "Character", "type": "integer", "value": -1},
    {"name": "ChapterNumber", "type": "integer", "value": -1},
    {"name": "selectedDress", "type": "integer", "value": -1},
    {"name": "isDialogueUnlocked", "type": "boolean", "value": false}],
  "blocks": [{"name": "New Block", "commands": [
    {"type": "SavePoint", "savePointKey": "Start", "isStartPoint": true},
    {"type": "Say", "storyText": "one {$name}"},
    {"type": "SavePoint", "savePointKey": "Middle"},
    {"type": "Say", "storyText": "two"},
    {"type": "Say", "storyText": "three"}]}]})";

// Clearing the log first keeps messages of earlier tests out of later Log::contains() checks. The
// record count is taken last, so records made while analytics is set up do not count as new.
StoryTestScene::StoryTestScene() {
    engine::Log::clear();
    analytics = testing_support::readyAnalytics(game);
    addSources();
    seen_ = analytics->records().size();
}

// Every new engine starts without sources (the flowchart file sources are reset with it).
void StoryTestScene::addSources() {
    // The callback looks into the map when a scene is asked for, so scenes added later are found
    // too. An unknown name gives nullopt instead of an empty scene.
    sceneSource_ = game->addSceneSource([this](const std::string& name) -> std::optional<std::string> {
        auto it = scenes_.find(name);
        if (it == scenes_.end()) return std::nullopt;
        return it->second;
    });
    // This source is registered on the Flowchart class, not on the game, so the destructor has to
    // remove it separately.
    fileSource_ =
        flow::Flowchart::addFileSource([this](const std::string& file) -> std::optional<std::string> {
            auto it = files_.find(file);
            if (it == files_.end()) return std::nullopt;
            return it->second;
        });
}

// Registered scenes and files survive, because the maps belong to this object and not to the
// engine. The analytics pointer, both source ids and the record count refer to the old engine and
// must be renewed, in the same order as in the constructor.
void StoryTestScene::restart() {
    game.restart();
    analytics = testing_support::readyAnalytics(game);
    addSources();
    seen_ = analytics->records().size();
}

// Both callbacks hold a pointer to this object, so they have to go before its maps are destroyed.
StoryTestScene::~StoryTestScene() {
    game->removeSceneSource(sceneSource_);
    flow::Flowchart::removeFileSource(fileSource_);
}

// Builds Level1 up to the given number of chapters. For two chapters and a file for chapter 1,
// Level1 gets a child S1 with that flowchart, and Level2 exists with no children. An extra object
// follows S1, which fixes the order in which a test meets them.
std::string StoryTestScene::sceneText(int chapters, const std::map<int, std::string>& chapterFiles,
                                      const std::map<int, std::string>& extraLevelObjects, bool withLevels) {
    std::string levels;
    for (int c = 1; c <= chapters; ++c) {
        std::vector<std::string> children;
        if (auto it = chapterFiles.find(c); it != chapterFiles.end())
            children.push_back(R"({"name": "S1", "components": [{"type": "Flowchart", "file": ")" +
                               it->second + R"("}]})");
        if (auto it = extraLevelObjects.find(c); it != extraLevelObjects.end())
            children.push_back(it->second);
        std::string list;
        for (auto& ch : children) list += (list.empty() ? "" : ",") + ch;
        levels += std::string(levels.empty() ? "" : ",") + R"({"name": "Level)" + std::to_string(c) +
                  R"(", "children": [)" + list + "]}";
    }
    // The trailing comma belongs to this piece because SayDialog follows it. When Levels is left
    // out, the comma goes too and the JSON stays valid.
    std::string levelsObject = withLevels ? R"({"name": "Levels", "children": [)" + levels + "]}," : "";
    // Components refer to objects by full path, and the tests look them up by the same paths, so
    // renaming an object here means changing both.
    return R"({"objects": [
      {"name": "SaveScript", "components": [{"type": "SaveScript", "autoSave": true}, {"type": "OrriSaveHelper"}]},
      {"name": "Characters", "children": [
        {"name": "Emma", "components": [{"type": "Character", "nameText": "Emma"}]}]},
      {"name": "Canvas", "components": [{"type": "StoryScript", "pauseObject": "Canvas/PauseObject"},
        {"type": "StoryUIScript", "outofCoinsPopup": "Canvas/OutOfCoinsPopup", "rewardPopup": "Canvas/RewardPopup",
         "noLanguagePopup": "Canvas/NoLanguagePopup", "adPopup": "Canvas/AdPopup"}], "children": [
        )" +
           levelsObject + R"(
        {"name": "SayDialog", "components": [
          {"type": "SayDialog", "nameText": "Canvas/SayDialog/NameText", "storyText": "Canvas/SayDialog/StoryText",
           "writingSpeed": 0, "fadeDuration": 0}],
         "children": [
          {"name": "NameText", "components": [{"type": "Text"}]},
          {"name": "StoryText", "components": [{"type": "Text"}]},
          {"name": "ContinueButton", "components": [{"type": "Button", "onClick": [
            {"target": "Canvas/SayDialog", "type": "SayDialog", "method": "tap"}]}]}]},
        {"name": "MenuDialog", "components": [
          {"type": "MenuDialog", "buttons": ["Canvas/MenuDialog/Option1", "Canvas/MenuDialog/Option2"]}],
         "children": [
          {"name": "Option1", "components": [{"type": "Button"}], "children": [{"name": "Label", "components": [{"type": "Text"}]},
            {"name": "Price", "active": false, "children": [{"name": "Amount", "components": [{"type": "Text"}]}]}]},
          {"name": "Option2", "components": [{"type": "Button"}], "children": [{"name": "Label", "components": [{"type": "Text"}]},
            {"name": "Price", "active": false, "children": [{"name": "Amount", "components": [{"type": "Text"}]}]}]}]},
        {"name": "PauseObject", "active": false},
        {"name": "OutOfCoinsPopup", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "RewardPopup", "active": false},
        {"name": "NoLanguagePopup", "active": false, "children": [{"name": "Message", "components": [{"type": "Text"}]}]},
        {"name": "AdPopup", "active": false}]}
    ]})";
}

// All chapters share the same flowchart text, but each gets its own file name; story 3, chapter 8
// becomes flowcharts/test/Story3Chapter8.json. The scene name must keep the form that
// startChapter() loads.
void StoryTestScene::addStoryScene(int story, int chapters, const std::string& flowchart) {
    std::map<int, std::string> files;
    for (int c = 1; c <= chapters; ++c) {
        std::string file =
            "flowcharts/test/Story" + std::to_string(story) + "Chapter" + std::to_string(c) + ".json";
        addFile(file, flowchart);
        files[c] = file;
    }
    addScene("Story" + std::to_string(story) + "Scene", sceneText(chapters, files));
}

// Story and chapter are stored before the scene loads, because the session reads them as it
// starts. The frames that follow give it time to show the first line.
void StoryTestScene::startChapter(int story, int chapter, int n) {
    state::GameConstants::currentStoryNumber.set(story);
    state::GameConstants::currentChapterNumber.set(story, chapter);
    game->dispatch([&] { game->loadScene("Story" + std::to_string(story) + "Scene"); });
    frames(n);
}

flow::Flowchart* StoryTestScene::flowchart(int chapter, const std::string& name) {
    auto* go = game->find("Canvas/Levels/Level" + std::to_string(chapter) + "/" + name, true);
    return go ? go->getComponent<flow::Flowchart>() : nullptr;
}

std::string StoryTestScene::storyText() {
    auto* go = game->find("Canvas/SayDialog/StoryText", true);
    auto* text = go ? go->getComponent<engine::Text>() : nullptr;
    // The marker tells a missing text object from a text that is merely empty.
    return text ? text->text : "(no text)";
}

// Returns false when there is no dialog or when the dialog refuses the tap, as it does during a
// pause. The frame runs in both cases, so the next command has had its turn before the test reads
// the text.
bool StoryTestScene::tap() {
    auto* dialog = flow::SayDialog::getSayDialog();
    bool acted = false;
    game->dispatch([&] { acted = dialog && dialog->tap(); });
    frames(1);
    return acted;
}

std::vector<std::string> StoryTestScene::newRecords() {
    auto all = testing_support::describeRecords(*analytics);
    // With 5 records seen and 8 present, the last 3 are returned and seen_ becomes 8. The min
    // keeps the start inside the list should it ever be shorter than seen_; the result is then
    // empty.
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return out;
}

std::vector<std::string> StoryTestScene::only(const std::vector<std::string>& records,
                                              const std::string& event) {
    std::vector<std::string> out;
    for (auto& r : records)
        if (r.rfind("event " + event + "(", 0) == 0) out.push_back(r);
    return out;
}

}  // namespace story_test
