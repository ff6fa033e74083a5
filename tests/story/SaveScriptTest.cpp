/*
 * Drives the SaveScript component through scene loads, restarts and direct calls, and checks which
 * story line is shown and what is stored afterwards. Most tests first play story 2 chapter 1 to
 * its second save point, then save, restart, rewind, delete or enter the scene again. Three things
 * are compared along the way: the save point history in SaveManager, the stored game under kKey,
 * and the text on screen. Work is queued in the game's dispatch and scene loads need frames to
 * finish, so the story text is read after frames have run.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "flow/Flowchart.h"
#include "flow/SaveManager.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "story/SaveScript.h"
#include "tests/story/StoryTestScene.h"

namespace {
using state::GameConstants;
using state::Prefs;
using story::SaveScript;
using story_test::StoryTestScene;

// The story scene saves under this key, and the Launch and Saves scenes are given the same one so
// that they work on the same stored game.
const char* kKey = "Story2saveDataKey";

// A scene with nothing but a save-point component with the given fields.
std::string saveScene(const std::string& fields) {
    // The comma is added only when there are fields, so the JSON stays valid either way: an empty
    // string gives a component with just its type and default settings.
    return R"({"objects": [{"name": "Saves", "components": [{"type": "SaveScript")" +
           (fields.empty() ? "" : ", " + fields) + "}]}]}";
}

// Plays story 2 chapter 1 of the standard test scene up to its second save point ("two" is shown).
void playPastTheSecondSavePoint(StoryTestScene& s) {
    // The name is set before the chapter starts because the first line contains it. A failed
    // ASSERT here leaves just this helper, and the calling test goes on.
    s.addStoryScene(2, 30);
    GameConstants::PlayerName.set(2, "Ava");
    s.startChapter(2, 1);
    ASSERT_EQ(s.storyText(), "one Ava");
    s.tap();
    ASSERT_EQ(s.storyText(), "two");
    ASSERT_EQ(flow::SaveManager::instance().numSavePoints(), 2);
}

flow::SaveManager& saves() { return flow::SaveManager::instance(); }

// Takes the operation as a member pointer and looks up the instance inside the dispatch, so it
// acts on the component that is current at that moment.
void call(StoryTestScene& s, void (SaveScript::*op)()) {
    s.game->dispatch([&] { (SaveScript::instance()->*op)(); });
}

TEST(SaveScriptTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsItsSettings) {
    StoryTestScene s;
    // The two scenes differ in their key and flags, so settings taken over from the second copy
    // would show in the checks below.
    s.addScene("First", saveScene(R"("saveDataKey": "first", "autoSave": true, "restartDeletesSave": true)"));
    s.addScene("Second", saveScene(R"("saveDataKey": "second", "loadOnStart": false)"));
    s.game->dispatch([&] { s.game->loadScene("First"); });
    s.frames(1);
    SaveScript* first = SaveScript::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->survivesSceneLoads());

    // The first component outlives this load, so for a moment there are two, and the newcomer has
    // to give way.
    s.game->dispatch([&] { s.game->loadScene("Second"); });
    s.frames(1);
    EXPECT_EQ(SaveScript::instance(), first);
    EXPECT_EQ(first->saveDataKey, "first");
    EXPECT_TRUE(first->autoSave);
    EXPECT_TRUE(first->restartDeletesSave);
    int copies = 0;
    // Counts across the loaded scenes, inactive objects included, so a copy that was merely
    // switched off would still be found.
    for (engine::Scene* scene : s.game->scenes())
        for (auto& root : scene->roots())
            copies += static_cast<int>(root->getComponentsInChildren<SaveScript>(true).size());
    EXPECT_EQ(copies, 1);
}

TEST(SaveScriptTest, TheFirstStartTakesTheActiveSceneAsStartSceneAndLoadsTheStoredGame) {
    StoryTestScene s;
    playPastTheSecondSavePoint(s);
    EXPECT_EQ(saves().startScene(), "Story2Scene");

    // A new process whose first scene carries the component with loadOnStart off: nothing is loaded.
    s.addScene("Launch", saveScene(std::string(R"("saveDataKey": ")") + kKey + R"(", "loadOnStart": false)"));
    // The restart keeps the stored game but drops the running one, so what appears next must come
    // from the store.
    s.restart();
    s.game->dispatch([&] { s.game->loadScene("Launch"); });
    s.frames(3);
    EXPECT_EQ(s.game->activeSceneName(), "Launch");
    EXPECT_EQ(saves().startScene(), "Launch");

    // With loadOnStart (the default) the stored game resumes after its latest save point.
    s.addScene("Launch", saveScene(std::string(R"("saveDataKey": ")") + kKey + R"(")"));
    s.restart();
    s.game->dispatch([&] { s.game->loadScene("Launch"); });
    s.frames(3);
    EXPECT_EQ(s.game->activeSceneName(), "Story2Scene");
    EXPECT_EQ(s.storyText(), "two");
}

TEST(SaveScriptTest, WithoutAutoSaveSavePointsWriteNothingAndSaveNeedsASavePoint) {
    {
        StoryTestScene s;
        s.addScene("Saves", saveScene(std::string(R"("saveDataKey": ")") + kKey + R"(")"));
        s.game->dispatch([&] { s.game->loadScene("Saves"); });
        s.frames(1);
        call(s, &SaveScript::Save);
        EXPECT_FALSE(s.game->store().hasKey(kKey)) << "an empty history is not written";
    }
    StoryTestScene s;
    std::string scene = StoryTestScene::sceneText(30, {{1, "flowcharts/test/chapter.json"}});
    const std::string autoSave = R"("autoSave": true)";
    // The scene text must contain this exact setting: if find came back empty-handed, replace
    // would throw and the test would fail rather than run with autosave on.
    scene.replace(scene.find(autoSave), autoSave.size(), R"("autoSave": false)");
    s.addFile("flowcharts/test/chapter.json", story_test::kChapter);
    s.addScene("Story2Scene", scene);
    s.startChapter(2, 1);
    s.tap();
    EXPECT_EQ(s.storyText(), "two");
    EXPECT_EQ(saves().numSavePoints(), 2);
    EXPECT_FALSE(s.game->store().hasKey(kKey));
    // The two save points were kept in the history alone until now; an explicit Save writes them.
    call(s, &SaveScript::Save);
    EXPECT_TRUE(s.game->store().hasKey(kKey));
}

TEST(SaveScriptTest, RestartNeedsAStartSceneAndBeginsItAgain) {
    StoryTestScene s;
    playPastTheSecondSavePoint(s);

    // With an empty start scene Restart must log and change nothing, so the history of two and the
    // shown line both stay.
    saves().setStartScene("");
    engine::Log::clear();
    call(s, &SaveScript::Restart);
    s.frames(2);
    EXPECT_TRUE(engine::Log::contains("No start scene specified"));
    EXPECT_EQ(saves().numSavePoints(), 2);
    EXPECT_EQ(s.storyText(), "two");

    // Restarting reloads the start scene; entering the story scene loads the stored game again unless
    // the restart deleted it.
    saves().setStartScene("Story2Scene");
    call(s, &SaveScript::Restart);
    // Checked before any frame runs: Restart empties the history at once, while the reloaded scene
    // fills it again later.
    EXPECT_EQ(saves().numSavePoints(), 0);
    EXPECT_TRUE(s.game->store().hasKey(kKey)) << "kept without restartDeletesSave";
    s.frames(4);
    EXPECT_EQ(s.storyText(), "two");

    // Same restart with the flag on: the stored game goes too, so the scene has nothing to resume
    // and begins at its first line.
    SaveScript::instance()->restartDeletesSave = true;
    call(s, &SaveScript::Restart);
    EXPECT_FALSE(s.game->store().hasKey(kKey));
    EXPECT_EQ(saves().numSavePoints(), 0);
    s.frames(2);
    EXPECT_EQ(s.storyText(), "one Ava");
    EXPECT_EQ(saves().numSavePoints(), 1) << "the history starts again at the start point";
}

TEST(SaveScriptTest, DeleteSavesForgetsTheHistoryAndTheStoredGame) {
    StoryTestScene s;
    playPastTheSecondSavePoint(s);
    // The standard scene saves automatically, so reaching the save points was enough to store the
    // game.
    ASSERT_TRUE(s.game->store().hasKey(kKey));
    call(s, &SaveScript::DeleteSaves);
    EXPECT_EQ(saves().numSavePoints(), 0);
    EXPECT_FALSE(s.game->store().hasKey(kKey));
    // The next visit starts the chapter from its start.
    s.startChapter(2, 1);
    EXPECT_EQ(s.storyText(), "one Ava");
}

TEST(SaveScriptTest, RewindAndFastForwardStepThroughTheSavePoints) {
    StoryTestScene s;
    playPastTheSecondSavePoint(s);
    call(s, &SaveScript::FastForward);  // nothing rewound yet
    s.frames(2);
    EXPECT_EQ(s.storyText(), "two");

    call(s, &SaveScript::Rewind);
    s.frames(3);
    // Of the two save points one is now rewound, and the story is back at the first. FastForward
    // brings the count to 0 again.
    EXPECT_EQ(saves().numRewoundSavePoints(), 1);
    EXPECT_EQ(s.storyText(), "one Ava");
    call(s, &SaveScript::FastForward);
    s.frames(3);
    EXPECT_EQ(saves().numRewoundSavePoints(), 0);
    EXPECT_EQ(s.storyText(), "two");

    call(s, &SaveScript::DeleteSaves);
    call(s, &SaveScript::Rewind);  // an empty history: nothing happens
    s.frames(2);
    // Deleting the saves leaves the current line on screen, and the rewind after it must neither
    // change it nor queue a scene load.
    EXPECT_EQ(s.storyText(), "two");
    EXPECT_FALSE(s.game->isLoadPending("Story2Scene"));
}

TEST(SaveScriptTest, EnteringTheStorySceneResumesTheSavedGameOnce) {
    StoryTestScene s;
    playPastTheSecondSavePoint(s);
    s.tap();
    EXPECT_EQ(s.storyText(), "three");
    engine::Log::clear();
    // The player had reached "three", but the latest save point lies before "two", so that is
    // where the story comes back.
    s.startChapter(2, 1, 4);
    EXPECT_EQ(s.storyText(), "two") << "resumed after the latest save point";
    int resumes = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. A second resume could leave the
    // same text on screen, so the log is counted as well.
    for (auto& line : engine::Log::lines())
        resumes += line.text.find("resuming after save point") != std::string::npos;
    EXPECT_EQ(resumes, 1);
    // More frames give a late second resume the chance to show itself before the story moves on.
    s.frames(10);
    EXPECT_EQ(s.storyText(), "two");
    s.tap();
    EXPECT_EQ(s.storyText(), "three");
}

TEST(SaveScriptTest, AReplayStartsTheChapterAgainOnlyWhenThereIsASavedGameToSkip) {
    {
        // No saved game yet: the chapter starts from its start anyway and the replay marker waits.
        StoryTestScene s;
        s.addStoryScene(2, 30);
        Prefs::setInt("isRestart", 1);
        s.startChapter(2, 1);
        EXPECT_EQ(s.storyText(), "one Vegeta");
        EXPECT_EQ(Prefs::getInt("isRestart"), 1);
    }
    StoryTestScene s;
    playPastTheSecondSavePoint(s);
    Prefs::setInt("isRestart", 1);
    s.startChapter(2, 1);
    EXPECT_EQ(s.storyText(), "one Ava");
    // Skipping the saved game uses up the marker, so the visit further down resumes at "two"
    // instead of replaying again.
    EXPECT_EQ(Prefs::getInt("isRestart"), 0);
    // The replayed chapter is saved from its start again; the next visit resumes normally.
    s.tap();
    s.startChapter(2, 1, 4);
    EXPECT_EQ(s.storyText(), "two");
}

// A chapter with three scene flowcharts: "S1" (start save point in "Start", and a "New Block"),
// "S01_Intro" and "S2", each with a "New Block" that marks it.
void addDirectStartScene(StoryTestScene& s) {
    s.addFile("flowcharts/test/S1.json", R"({"version": 1,
      "variables": [{"name": "ran", "type": "boolean"}],
      "blocks": [
        {"name": "Start", "commands": [{"type": "SavePoint", "savePointKey": "Begin", "isStartPoint": true},
                                       {"type": "Say", "storyText": "start line"}]},
        {"name": "New Block", "commands": [{"type": "SetVariable", "variable": "ran", "value": true},
                                           {"type": "Say", "storyText": "new block"}]}]})");
    const std::string other = R"({"version": 1, "variables": [{"name": "ran", "type": "boolean"}],
      "blocks": [{"name": "New Block", "commands": [{"type": "SetVariable", "variable": "ran", "value": true}]}]})";
    // S01_Intro and S2 share this file, yet the test expects different values of "ran" from them,
    // so the variable belongs to the flowchart and not to the file.
    s.addFile("flowcharts/test/other.json", other);
    s.addScene(
        "Story2Scene",
        StoryTestScene::sceneText(
            30, {{1, "flowcharts/test/S1.json"}},
            {{1,
              R"({"name": "S01_Intro", "components": [{"type": "Flowchart", "file": "flowcharts/test/other.json"}]},
                         {"name": "S2", "components": [{"type": "Flowchart", "file": "flowcharts/test/other.json"}]})"}}));
}

TEST(SaveScriptTest, ADirectChapterStartRunsTheFirstSceneFlowchartsInsteadOfTheSavedGame) {
    {
        // Without a saved game the chapter starts normally and the flag stays for the next load.
        StoryTestScene s;
        addDirectStartScene(s);
        GameConstants::isUnlockedBuild = true;
        s.startChapter(2, 1);
        EXPECT_EQ(s.storyText(), "start line");
        // The normal start runs the "Start" block, so "ran", which "New Block" sets, stays false.
        EXPECT_FALSE(s.flowchart(1)->getBooleanVariable("ran"));
        EXPECT_TRUE(GameConstants::isUnlockedBuild);
    }
    StoryTestScene s;
    addDirectStartScene(s);
    // This first start stores a game at the start save point, which the flagged start below needs
    // in order to have something to bypass.
    s.startChapter(2, 1);
    ASSERT_TRUE(s.game->store().hasKey(kKey));
    GameConstants::isUnlockedBuild = true;
    s.startChapter(2, 1);
    EXPECT_EQ(s.storyText(), "new block");
    // S1 and S01_Intro count as first scene flowcharts and have run their "New Block"; S2 does not
    // and is left alone. The flag is cleared once used.
    EXPECT_TRUE(s.flowchart(1, "S1")->getBooleanVariable("ran"));
    EXPECT_TRUE(s.flowchart(1, "S01_Intro")->getBooleanVariable("ran"));
    EXPECT_FALSE(s.flowchart(1, "S2")->getBooleanVariable("ran"));
    EXPECT_FALSE(GameConstants::isUnlockedBuild);
}

TEST(SaveScriptTest, FirstSceneFlowchartsAreNamedWithS01OrS1) {
    // The marker may stand anywhere in the name and is case-sensitive: "Chapter3_S1" and "S12"
    // contain "S1" and match, while "S02", "Scene1" and "s1" contain neither form.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"S1", true},  {"S01", true},  {"Chapter3_S1", true}, {"S01_Intro", true}, {"S12", true},
        {"S2", false}, {"S02", false}, {"Scene1", false},     {"s1", false},       {"", false}};
    for (auto& [name, first] : cases) EXPECT_EQ(SaveScript::isFirstSceneFlowchart(name), first) << name;
}

}  // namespace
