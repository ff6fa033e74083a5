/*
 * Plays a short chapter with three save points and checks how their history grows, is stored under
 * a key, is read back and is rewound. A load or rewind is only requested by the call; the saved
 * scene is reloaded in a later frame, and the story goes on after the latest save point with the
 * variables kept there. The chapter then halts at its next Say, so the story text shows where it
 * resumed. The remaining tests cover unusable saves, a load taken over by the game, and the stored
 * form itself.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "flow/Flowchart.h"
#include "flow/SaveHistory.h"
#include "flow/SaveManager.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using Strings = std::vector<std::string>;

// A chapter with a start point and two further save points; "coins" changes between them.
const char* kChapter = R"({"version": 1,
  "variables": [{"name": "coins", "type": "integer", "value": 0}, {"name": "who", "type": "object", "value": null}],
  "blocks": [{"name": "Start", "commands": [
    {"type": "SavePoint", "isStartPoint": true, "description": "chapter start"},
    {"type": "SetVariable", "variable": "coins", "value": 1},
    {"type": "Say", "storyText": "one {$coins}"},
    {"type": "SavePoint", "savePointKey": "P2", "description": "after one"},
    {"type": "SetVariable", "variable": "coins", "setOperator": 2, "value": 1},
    {"type": "Say", "storyText": "two {$coins}"},
    {"type": "SavePoint", "savePointKey": "P3", "description": "after two"},
    {"type": "Say", "storyText": "three {$coins}"}]}]})";

const char* kKey = "Story4saveDataKey";

// Removes the game's load decision when the test ends.
struct LoadDecisionGuard {
    // The decision is set through a static function and refers to locals of its test, so it must
    // not stay set for later tests. A destructor also runs when an ASSERT leaves the test early.
    ~LoadDecisionGuard() { flow::SaveManager::setLoadDecision(nullptr); }
};

// The tap ends the waiting Say and the frame lets the block run on to the next one. From "one 1"
// this passes P2, raises coins to 2 and stops at "two 2".
void advance(flow_test::FlowTestScene& scene) {
    scene.tap();
    scene.frames(1);
}

TEST(SaveManagerTest, ASceneLoadRunsTheStartSavePointOnTheFirstFrame) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kChapter, "Chapter");
    EXPECT_EQ(scene.storyText(), "");
    // Loading alone runs nothing. The first frame passes the start point, sets coins to 1 and
    // halts at the first Say.
    scene.frames(1);
    EXPECT_EQ(scene.storyText(), "one 1");
    auto& saves = flow::SaveManager::instance();
    ASSERT_EQ(saves.numSavePoints(), 1);
    EXPECT_EQ(saves.history().latest()->key, "Start") << "the key defaults to the block name";
    EXPECT_EQ(saves.history().latest()->scene, "Chapter");
    EXPECT_EQ(saves.history().latest()->flowchart, "Story");

    // An additive load does not start anything.
    scene.addScene("Overlay", R"({"objects": [{"name": "Overlay"}]})");
    scene.game->loadScene("Overlay", engine::Engine::LoadMode::Additive);
    // Enough frames for a start point to run again if the additive load had set it off; the count
    // stays at 1.
    scene.frames(2);
    EXPECT_EQ(saves.numSavePoints(), 1);
}

TEST(SaveManagerTest, SavePointsNotifyAndSaveLoadResumesAfterTheLatestOneInANewProcess) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kChapter, "Chapter");
    auto& saves = flow::SaveManager::instance();
    Strings added;
    // Added before the first frame, since the start point is passed in that frame and would be
    // missed otherwise.
    auto listening = saves.addSavePointAddedListener(
        [&](const std::string& key, const std::string& d) { added.push_back(key + ": " + d); });
    scene.frames(1);
    advance(scene);
    EXPECT_EQ(scene.storyText(), "two 2");
    EXPECT_EQ(added, (Strings{"Start: chapter start", "P2: after one"}));
    // The latest save point is P2 at this moment, although the story already stands at the Say
    // behind it. What is stored is the state at P2, with coins at 1.
    ASSERT_TRUE(saves.save(kKey));
    EXPECT_TRUE(saves.hasSaveData(kKey));

    scene.restart();
    ASSERT_TRUE(scene.game->loadSceneNow("Chapter"));
    // Fetched again after the restart instead of using the earlier reference. Its history is empty
    // until the stored one is loaded.
    auto& fresh = flow::SaveManager::instance();
    EXPECT_EQ(fresh.numSavePoints(), 0);
    fresh.load(kKey);
    EXPECT_TRUE(fresh.isLoadPending());
    scene.frames(1);  // the load: the saved scene is reloaded at the end of this frame
    EXPECT_EQ(scene.storyText(), "") << "the start point does not run while a load is pending";
    scene.frames(1);  // the story goes on after P2 with the variables saved there
    EXPECT_EQ(scene.storyText(), "two 2");
    // P2 holds coins 1 and the SetVariable behind it runs once more, giving 2. Had the value at
    // the time of saving been stored, this would be 3.
    EXPECT_EQ(scene.flowchart()->getIntegerVariable("coins"), 2);
    EXPECT_EQ(fresh.numSavePoints(), 2);
    EXPECT_FALSE(fresh.isLoadPending());
}

// Asks for the story's saved game whenever it is enabled, as the story screen does on entering a scene.
class LoadOnEnable : public engine::Component {
  public:
    // Reloading the saved scene enables this component again, so it asks for another load while
    // the first is being carried out. The test below checks that this does not go round in
    // circles.
    void onEnable() override {
        auto& saves = flow::SaveManager::instance();
        if (saves.hasSaveData(kKey)) saves.load(kKey);
    }
};

TEST(SaveManagerTest, EnteringASceneThatAsksForItsSaveResumesOnce) {
    // The type must be known before the scene is loaded, because the scene text names it.
    engine::ComponentRegistry::add<LoadOnEnable>("FlowTestLoadOnEnable");
    flow_test::FlowTestScene scene;
    scene.addFile("flowcharts/test/chapter.json", kChapter);
    scene.addScene("Story4Scene", flow_test::FlowTestScene::standardScene(
                                      "flowcharts/test/chapter.json",
                                      R"({"name": "UI", "components": [{"type": "FlowTestLoadOnEnable"}]})"));
    ASSERT_TRUE(scene.game->loadSceneNow("Story4Scene"));
    scene.frames(1);
    EXPECT_EQ(scene.storyText(), "one 1") << "no saved game: the chapter starts";
    advance(scene);
    flow::SaveManager::instance().save(kKey);

    scene.restart();
    // Counts from the restart on: one load by the test itself and one that brings in the saved
    // scene.
    int loads = 0;
    auto listening =
        scene.game->addSceneLoadedListener([&](const std::string&, engine::Engine::LoadMode) { ++loads; });
    ASSERT_TRUE(scene.game->loadSceneNow("Story4Scene"));
    // More frames than the resume needs, so that a repeating reload would raise the count above 2.
    scene.frames(5);
    EXPECT_EQ(loads, 2) << "the saved scene is loaded once more, not again and again";
    EXPECT_EQ(scene.storyText(), "two 2");
    EXPECT_EQ(flow::SaveManager::instance().numSavePoints(), 2);
}

TEST(SaveManagerTest, RewindAndFastForwardReloadTheirSavePoints) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kChapter, "Chapter");
    auto& saves = flow::SaveManager::instance();
    scene.frames(1);
    advance(scene);
    // The second advance passes P3, so the history now holds Start, P2 and P3.
    advance(scene);
    ASSERT_EQ(scene.storyText(), "three 2");
    ASSERT_EQ(saves.numSavePoints(), 3);

    // Moves P3 to the rewound points, which makes P2 the latest, and asks for the reload that the
    // next frame carries out.
    scene.game->dispatch([&] { saves.rewind(); });
    scene.frames(1);
    EXPECT_EQ(saves.numSavePoints(), 2);
    EXPECT_EQ(saves.numRewoundSavePoints(), 1);
    EXPECT_EQ(scene.storyText(), "two 2") << "resumed after P2 with coins as saved there (1)";

    // Takes P3 back from the rewound points. The story resumes behind it, where no SetVariable
    // follows, so coins stays at the 2 saved there.
    scene.game->dispatch([&] { saves.fastForward(); });
    scene.frames(1);
    EXPECT_EQ(saves.numSavePoints(), 3);
    EXPECT_EQ(saves.numRewoundSavePoints(), 0);
    EXPECT_EQ(scene.storyText(), "three 2");

    // Rewinding to the first point keeps it; passing a save point after a rewind drops the rewound ones.
    scene.game->dispatch([&] { saves.rewind(); });
    scene.frames(1);
    scene.game->dispatch([&] { saves.rewind(); });
    scene.frames(1);
    // The kept and rewound counts have gone from 3 and 0 to 2 and 1, then to 1 and 2. This third
    // rewind finds no earlier point and leaves them at 1 and 2.
    scene.game->dispatch([&] { saves.rewind(); });
    scene.frames(1);
    EXPECT_EQ(saves.numSavePoints(), 1);
    EXPECT_EQ(saves.numRewoundSavePoints(), 2);
    EXPECT_EQ(scene.storyText(), "one 1");
    // Passes P2 anew, which adds a point to the one kept and discards both rewound ones.
    advance(scene);
    EXPECT_EQ(saves.numSavePoints(), 2);
    EXPECT_EQ(saves.numRewoundSavePoints(), 0);

    saves.clearHistory();
    EXPECT_EQ(saves.numSavePoints(), 0);
    saves.deleteSaveData(kKey);
    EXPECT_FALSE(saves.hasSaveData(kKey));
}

TEST(SaveManagerTest, ADamagedOrForeignSaveIsLoggedAndTheChapterStartsFromItsStart) {
    // Pairs a stored text with a part of the message expected in the log. The texts fail at
    // successive stages: parsing, the format name, the version, a single entry, and last a
    // well-formed history whose scene does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"format\": \"starling-save-history\", \"version\": 1, \"savePoints\": [", "not valid JSON"},
        {"{\"savePoints\": []}", "not a save history of this game"},
        {"{\"format\": \"starling-save-history\", \"version\": 9, \"savePoints\": [], \"rewoundSavePoints\": "
         "[]}",
         "version 9 is not supported"},
        {"{\"format\": \"starling-save-history\", \"version\": 1, \"savePoints\": [{\"key\": 3}], "
         "\"rewoundSavePoints\": []}",
         "savePoints 0"},
        {"{\"format\": \"starling-save-history\", \"version\": 1, \"savePoints\": [{\"key\": \"P2\", "
         "\"description\": "
         "\"\", \"scene\": \"Gone\", \"flowchart\": \"Story\", \"block\": \"Start\", \"commandIndex\": 3, "
         "\"variables\": "
         "[]}], \"rewoundSavePoints\": []}",
         "the scene \"Gone\" of save point \"P2\" does not exist"},
    };
    for (const auto& [stored, reason] : cases) {
        SCOPED_TRACE(reason);
        flow_test::FlowTestScene scene;
        // Writes to the store directly, since save would only produce well-formed data.
        scene.game->store().setString(kKey, stored);
        scene.loadStory(kChapter, "Chapter");
        // Asked for before the first frame, so the start point has not run yet. It must still run
        // once the load turns out to be impossible.
        flow::SaveManager::instance().load(kKey);
        scene.frames(2);
        EXPECT_TRUE(engine::Log::contains(reason));
        EXPECT_EQ(scene.storyText(), "one 1");
        EXPECT_TRUE(scene.game->store().hasKey(kKey)) << "the data is ignored, not destroyed";
    }
}

TEST(SaveManagerTest, TheGamesLoadDecisionCanTakeTheLoadOver) {
    LoadDecisionGuard guard;
    flow_test::FlowTestScene scene;
    scene.loadStory(kChapter, "Chapter");
    scene.frames(1);
    advance(scene);
    auto& saves = flow::SaveManager::instance();
    saves.save(kKey);

    Strings asked;
    // Captured by reference, so changing it later alters the answer of the decision already set.
    bool takeOver = true;
    flow::SaveManager::setLoadDecision([&](const std::string& key) {
        asked.push_back(key);
        // Leaves no block running. If the saved history were loaded all the same, its block would
        // resume and wait at a Say, which the check on executing blocks would reveal.
        if (takeOver) flow::Flowchart::findAll().front()->stopAllBlocks();
        return takeOver;
    });
    saves.load(kKey);
    scene.frames(2);
    EXPECT_EQ(asked, (Strings{kKey}));
    EXPECT_FALSE(scene.flowchart()->hasExecutingBlocks()) << "the saved history was not loaded";

    takeOver = false;
    saves.load(kKey);
    scene.frames(2);
    // The decision is asked on each load, also when it then declines.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(scene.storyText(), "two 2") << "declined: the saved game is loaded";
}

TEST(SaveManagerTest, HistoryRoundTripsThroughItsStoredForm) {
    flow::SaveHistory history;
    for (int i = 0; i < 3; ++i) {
        flow::SavePointData p;
        p.key = "P" + std::to_string(i);
        p.description = "d";
        p.scene = "Story2Scene";
        p.flowchart = "Levels/Level1/Flowchart";
        p.block = "Main";
        // The index equals the number in the key, so the latest point after the rewind can be
        // recognised by it.
        p.commandIndex = i;
        p.variables.push_back({"Levels/Level1/Flowchart",
                               {flow::Variable("name", flow::VariableType::String),
                                flow::Variable("spot", flow::VariableType::Vector)}});
        // The quotes in the value show that strings are escaped on writing and restored on
        // reading.
        p.variables[0].variables[0].value = std::string("Anna \"A\"");
        p.variables[0].variables[1].value = engine::Vec3{1, 2, 3};
        history.add(p);
    }
    // Moves P2 to the rewound points and leaves P0 and P1, so both lists have something to carry
    // through the stored form.
    history.rewind();
    flow::SaveHistory back;
    std::string error;
    ASSERT_TRUE(flow::SaveHistory::fromJson(history.toJson(), back, error)) << error;
    ASSERT_EQ(back.numSavePoints(), 2);
    ASSERT_EQ(back.numRewoundSavePoints(), 1);
    EXPECT_EQ(back.rewoundSavePoints()[0].key, "P2");
    EXPECT_EQ(back.latest()->commandIndex, 1);
    EXPECT_EQ(back.latest()->variables[0].variables[0].value, flow::VariableValue(std::string("Anna \"A\"")));
    EXPECT_EQ(back.latest()->variables[0].variables[1].value, flow::VariableValue(engine::Vec3{1, 2, 3}));
}

TEST(SaveManagerTest, ObjectVariablesAreNotSavedAndEveryOtherKindIs) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kChapter, "Chapter");
    scene.frames(1);
    const auto* latest = flow::SaveManager::instance().history().latest();
    ASSERT_NE(latest, nullptr);
    // The chapter declares "coins" and the object variable "who". The one flowchart gives one
    // group, and only "coins" is in it.
    ASSERT_EQ(latest->variables.size(), 1u);
    ASSERT_EQ(latest->variables[0].variables.size(), 1u);
    EXPECT_EQ(latest->variables[0].variables[0].name, "coins");
}

}  // namespace
