/*
 * Runs small JSON stories through a flowchart and compares the labels left in the journal with the
 * expected order. Many tests hold a block midway with TestLater, then call its stored continuation
 * and step frames to see when the block goes on. Others look at what happens at load: events, item
 * ids, unknown commands and damaged files. Each test builds its own FlowTestScene, which empties
 * the shared journal and log.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/Flowchart.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using flow_test::journal;
using flow_test::laterContinuation;
using Strings = std::vector<std::string>;

// TestLater at index 1 splits the block: "a" and "b" are written on starting it, "c" and "d" only
// after the continuation was called.
const char* kSequence = R"({"version": 1, "blocks": [
  {"name": "Main", "commands": [
    {"type": "TestRecord", "label": "a"},
    {"type": "TestLater", "label": "b"},
    {"type": "TestRecord", "label": "c"},
    {"type": "TestRecord", "label": "d"}]}]})";

TEST(FlowchartExecutionTest, RunsCommandsInOrderAndWaitsForALaterContinue) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kSequence);
    flow::Flowchart* fc = scene.flowchart();
    flow::Block* main = fc->findBlock("Main");
    ASSERT_NE(main, nullptr);

    // The first commands run inside executeBlock itself, so the journal can be checked without
    // stepping a frame.
    ASSERT_TRUE(fc->executeBlock("Main"));
    EXPECT_EQ(journal(), (Strings{"a", "b"}));
    EXPECT_TRUE(main->isExecuting());
    EXPECT_TRUE(fc->hasExecutingBlocks());
    ASSERT_NE(main->activeCommand(), nullptr);
    EXPECT_EQ(main->activeCommandIndex(), 1);
    EXPECT_EQ(main->activeCommand()->typeName(), "TestLater");

    scene.frames(3);
    EXPECT_EQ(journal(), (Strings{"a", "b"})) << "a waiting command holds the block";

    // A copy, so that the same continuation can be called a second time below, after the block has
    // ended.
    auto done = laterContinuation();
    done();
    EXPECT_EQ(journal(), (Strings{"a", "b"})) << "the block goes on in the flowchart's next update";
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"a", "b", "c", "d"}));
    EXPECT_FALSE(main->isExecuting());
    EXPECT_EQ(main->activeCommand(), nullptr);

    done();  // a completion that arrives again is stale
    scene.frames(1);
    EXPECT_EQ(journal().size(), 4u);
}

TEST(FlowchartExecutionTest, CompletionCallbackRunsAtTheEndAndASecondExecuteIsRefused) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kSequence);
    flow::Flowchart* fc = scene.flowchart();
    // A counter rather than a flag, so a callback that ran twice would show.
    int completed = 0;
    ASSERT_TRUE(fc->executeBlock("Main", 0, [&] { ++completed; }));
    // Main still waits at "b" here, which is why a second start is refused. An unknown name also
    // gives false, but leaves a message in the log.
    EXPECT_FALSE(fc->executeBlock("Main")) << "already executing";
    EXPECT_FALSE(fc->executeBlock("NoSuchBlock"));
    EXPECT_TRUE(engine::Log::contains("no block named \"NoSuchBlock\""));
    laterContinuation()();
    scene.frames(1);
    EXPECT_EQ(completed, 1);
    // From a command index.
    journal().clear();
    // Starting at index 2 passes over "a" and the waiting "b", so the block reaches its end within
    // this call and needs no frame.
    ASSERT_TRUE(fc->executeBlock("Main", 2));
    EXPECT_EQ(journal(), (Strings{"c", "d"}));
}

TEST(FlowchartExecutionTest, AJumpRequestLeavesTheWaitingCommandWhenTheStepEnds) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kSequence);
    flow::Block* main = scene.flowchart()->findBlock("Main");
    main->execute();
    auto stale = laterContinuation();
    // The active index is 1, so the target is 3: "c" is skipped and the block goes on with "d".
    main->jumpToCommandIndex(main->activeCommandIndex() + 2);
    EXPECT_EQ(journal(), (Strings{"a", "b"})) << "applied when the current step ends";
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"a", "b", "d"}));
    EXPECT_FALSE(main->isExecuting());
    stale();  // the command jumped away from no longer continues the block
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"a", "b", "d"}));
}

TEST(FlowchartExecutionTest, StopTellsTheWaitingCommandAndReportsNoCompletion) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kSequence);
    flow::Flowchart* fc = scene.flowchart();
    bool completed = false;
    fc->executeBlock("Main", 0, [&] { completed = true; });
    auto stale = laterContinuation();
    // Stopping reaches the waiting command through onStopExecuting, which writes "stopped b"
    // before this call returns.
    fc->stopAllBlocks();
    EXPECT_EQ(journal(), (Strings{"a", "b", "stopped b"}));
    EXPECT_FALSE(fc->hasExecutingBlocks());
    stale();
    // The frames give a stale continuation or a late completion callback the chance to show
    // itself; the journal must stay at its three entries.
    scene.frames(2);
    EXPECT_EQ(journal().size(), 3u);
    EXPECT_FALSE(completed);

    // Deactivating the flowchart's object stops its blocks too.
    journal().clear();
    // A stopped block can be started again and begins at its first command.
    fc->executeBlock("Main");
    scene.game->find("Story")->setActive(false);
    EXPECT_EQ(journal(), (Strings{"a", "b", "stopped b"}));
    EXPECT_FALSE(fc->executeBlock("Main")) << "an inactive flowchart does not start blocks";
}

TEST(FlowchartExecutionTest, CallModesDecideWhenTheCallerGoesOn) {
    // afterCall is the journal when executeBlock returns, with Sub held at "s2"; atEnd is the
    // journal once Sub was let go. callerExecuting tells whether Main still runs while Sub waits.
    struct Case {
        int mode;
        Strings afterCall;
        Strings atEnd;
        bool callerExecuting;
    };
    // In mode 1, Sub runs as far as "s2" and waits, Main then writes "c", and "s3" follows after
    // the continuation. In mode 2, "c" has to wait for "s3".
    const Case cases[] = {
        {0, {"a", "s1", "s2"}, {"a", "s1", "s2", "s3"}, false},            // Stop
        {1, {"a", "s1", "s2", "c"}, {"a", "s1", "s2", "c", "s3"}, false},  // Continue
        {2, {"a", "s1", "s2"}, {"a", "s1", "s2", "s3", "c"}, true},        // WaitUntilFinished
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE("callMode " + std::to_string(tc.mode));
        flow_test::FlowTestScene scene;
        scene.loadStory(R"({"version": 1, "blocks": [
          {"name": "Main", "commands": [
            {"type": "TestRecord", "label": "a"},
            {"type": "Call", "targetBlock": "Sub", "callMode": )" +
                        std::to_string(tc.mode) + R"(},
            {"type": "TestRecord", "label": "c"}]},
          {"name": "Sub", "commands": [
            {"type": "TestRecord", "label": "s1"},
            {"type": "TestLater", "label": "s2"},
            {"type": "TestRecord", "label": "s3"}]}]})");
        flow::Flowchart* fc = scene.flowchart();
        fc->executeBlock("Main");
        EXPECT_EQ(journal(), tc.afterCall);
        EXPECT_EQ(fc->findBlock("Main")->isExecuting(), tc.callerExecuting);
        laterContinuation()();
        // Two frames leave room for Sub to finish and, in mode 2, for Main to go on after it.
        scene.frames(2);
        EXPECT_EQ(journal(), tc.atEnd);
        EXPECT_FALSE(fc->hasExecutingBlocks());
    }
}

TEST(FlowchartExecutionTest, GameStartedBlockRunsWhenTheFlowchartStarts) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "blocks": [
      {"name": "Intro", "event": "GameStarted", "commands": [{"type": "TestRecord", "label": "started"}]},
      {"name": "Other", "commands": [{"type": "TestRecord", "label": "other"}]}]})");
    EXPECT_TRUE(journal().empty()) << "not before the first frame";
    // Loading the scene does not raise the event; the first frame does. The five frames after it
    // show that the event comes once, and "other" stays away because its block has no event.
    scene.frames(1);
    EXPECT_EQ(journal(), (Strings{"started"}));
    scene.frames(5);
    EXPECT_EQ(journal(), (Strings{"started"}));
}

// With call mode 0 the block ends itself and starts itself anew, so unless the passes per step are
// limited, executeBlock would never return.
TEST(FlowchartExecutionTest, ABlockThatLoopsOnItselfDoesNotFreezeTheFrame) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "blocks": [
      {"name": "Loop", "commands": [
        {"type": "TestRecord", "label": "x"},
        {"type": "Call", "targetBlock": "Loop", "callMode": 0}]}]})");
    flow::Flowchart* fc = scene.flowchart();
    fc->executeBlock("Loop");
    // Each pass writes one "x", so the journal size counts the passes made inside executeBlock.
    // The test fixes only a range, from 1 to 1000, not an exact limit.
    size_t first = journal().size();
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, 1000u);
    scene.frames(1);
    EXPECT_GT(journal().size(), first) << "the loop goes on in later updates";
    EXPECT_TRUE(fc->findBlock("Loop")->isExecuting());
    fc->stopAllBlocks();
    // Taken after the stop, so any pass made in the following frames would raise the count.
    size_t stopped = journal().size();
    scene.frames(2);
    EXPECT_EQ(journal().size(), stopped);
}

// A chain of twenty thousand blocks, each calling the next, runs to its end in order without exhausting
// the stack, in every call mode.
TEST(FlowchartExecutionTest, ALongChainOfCallsRunsToItsEnd) {
    const int length = 20000;
    // In mode 2 each caller waits for the block after it, so 19999 callers have to finish one
    // after another once "end" is written. Handling this by nested calls would use up the stack.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("callMode " + std::to_string(mode));
        std::string blocks;
        for (int i = 0; i < length; ++i) {
            if (i) blocks += ",";
            blocks += R"({"name": "B)" + std::to_string(i) + R"(", "commands": [)";
            // Only blocks 0, 5000, 10000 and 15000 leave a label, which keeps the journal short
            // and still shows the order. The record comes before the call, so it is written on the
            // way down the chain.
            if (i % 5000 == 0)
                blocks += R"({"type": "TestRecord", "label": ")" + std::to_string(i) + R"("},)";
            // The last block, 19999, has no successor and records "end" instead of calling on.
            blocks += i + 1 < length ? R"({"type": "Call", "targetBlock": "B)" + std::to_string(i + 1) +
                                           R"(", "callMode": )" + std::to_string(mode) + "}"
                                     : std::string(R"({"type": "TestRecord", "label": "end"})");
            blocks += "]}";
        }
        flow_test::FlowTestScene scene;
        journal().clear();
        scene.loadStory(R"({"version": 1, "blocks": [)" + blocks + "]}");
        ASSERT_TRUE(scene.flowchart()->executeBlock("B0"));
        scene.frames(2);
        EXPECT_EQ(journal(), (Strings{"0", "5000", "10000", "15000", "end"}));
    }
}

// The unknown entry keeps its place in the list. Commands are addressed by index when a block is
// started or jumped within, so dropping the entry would move "b" from 2 to 1.
TEST(FlowchartExecutionTest, AnUnknownCommandTypeIsReportedAndSkippedKeepingIndices) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "blocks": [
      {"name": "Main", "commands": [
        {"type": "TestRecord", "label": "a"},
        {"type": "NoSuchCommand", "whatever": 1},
        {"type": "TestRecord", "label": "b"}]}]})");
    EXPECT_TRUE(engine::Log::contains("unknown command type \"NoSuchCommand\""));
    flow::Flowchart* fc = scene.flowchart();
    flow::Block* main = fc->findBlock("Main");
    // Ends the test here when the count is wrong, before command(2) is used.
    ASSERT_EQ(main->commandCount(), 3);
    EXPECT_EQ(main->command(2)->commandIndex(), 2);
    fc->executeBlock("Main");
    EXPECT_EQ(journal(), (Strings{"a", "b"}));
}

TEST(FlowchartExecutionTest, ItemIdsAreUniqueAndKeepTheOnesWritten) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "blocks": [
      {"name": "Main", "id": 7, "commands": [
        {"type": "TestRecord", "label": "a", "id": 0},
        {"type": "TestRecord", "label": "b"},
        {"type": "TestRecord", "label": "c", "id": 1}]},
      {"name": "Other", "commands": [{"type": "TestRecord", "label": "d"}]}]})");
    flow::Flowchart* fc = scene.flowchart();
    flow::Block* main = fc->findBlock("Main");
    EXPECT_EQ(main->itemId(), 7);
    // Zero is a written id like any other and must not be taken for a missing one.
    EXPECT_EQ(main->command(0)->itemId(), 0);
    EXPECT_EQ(main->command(2)->itemId(), 1);
    // The set drops duplicates, so two blocks and four commands give six entries only if no id is
    // repeated. The ids handed out must therefore avoid the written 7, 0 and 1.
    std::set<int> ids = {main->itemId(), fc->findBlock("Other")->itemId()};
    for (auto* b : {main, fc->findBlock("Other")})
        for (auto& c : b->commands()) ids.insert(c->itemId());
    EXPECT_EQ(ids.size(), 6u);
}

TEST(FlowchartExecutionTest, ResetResetsCommandsAndVariables) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "variables": [{"name": "n", "type": "integer", "value": 4}],
      "blocks": [{"name": "Main", "commands": [{"type": "TestRecord", "label": "a"}]}]})");
    flow::Flowchart* fc = scene.flowchart();
    fc->setIntegerVariable("n", 9);
    // The first argument resets the commands, the second the variables. The command is told even
    // though its block has never run, and "n" keeps its 9.
    fc->reset(true, false);
    EXPECT_EQ(journal(), (Strings{"reset a"}));
    EXPECT_EQ(fc->getIntegerVariable("n"), 9);
    // Brings back 4, the value written in the flowchart data, and not the last one set.
    fc->reset(false, true);
    EXPECT_EQ(fc->getIntegerVariable("n"), 4);
}

TEST(FlowchartExecutionTest, AMissingOrDamagedDataFileIsLoggedAndLeavesAnEmptyFlowchart) {
    flow_test::FlowTestScene scene;
    // The text breaks off inside the blocks array, so it exists but cannot be parsed. The second
    // flowchart below names a file that was never added, which is the other way to fail.
    scene.addFile("flowcharts/test/bad.json", "{\"version\": 1, \"blocks\": [");
    scene.addScene(
        "Broken",
        flow_test::FlowTestScene::standardScene(
            "flowcharts/test/bad.json",
            R"({"name": "Missing", "components": [{"type": "Flowchart", "file": "flowcharts/none.json"}]})"));
    // The scene still loads: a flowchart without usable data does not make the load fail.
    ASSERT_TRUE(scene.game->loadSceneNow("Broken"));
    EXPECT_TRUE(engine::Log::contains("flowcharts/test/bad.json: not valid JSON"));
    EXPECT_TRUE(engine::Log::contains("data file \"flowcharts/none.json\" not found"));
    EXPECT_TRUE(scene.flowchart()->blocks().empty());
    EXPECT_FALSE(scene.flowchart()->executeBlock("Main"));
    // Steps the engine with both empty flowcharts in the scene, so their updates are exercised as
    // well.
    scene.frames(2);
}

}  // namespace
