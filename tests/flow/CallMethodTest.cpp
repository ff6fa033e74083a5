/*
 * Runs CallMethod commands from flowchart JSON and checks which C++ operation each one reaches.
 * Static operations leave an entry in the shared journal, while the component operation adds to a
 * total on the object it was called on. The operations are registered first, then the story is
 * loaded and its Main block executed, after which journal, totals and log are compared.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/Log.h"
#include "flow/Flowchart.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using flow_test::journal;
using Strings = std::vector<std::string>;

// The total starts at 0 on each object, so it shows which object received a call and with what
// number.
class Receiver : public engine::Component {
  public:
    int total = 0;
    void add(int n) { total += n; }
};

// Both tests call this, so the same names are registered again when they run in one process.
void registerReceivers() {
    engine::ComponentRegistry::add<Receiver>("FlowTestReceiver").op("add", &Receiver::add);
    engine::OperationRegistry::add("FlowTestOps.record", std::function<void(std::string)>([](std::string s) {
                                       journal().push_back("op " + s);
                                   }));
    engine::OperationRegistry::add("FlowTestOps.ping",
                                   std::function<void()>([] { journal().push_back("ping"); }));
}

TEST(CallMethodTest, CallsStaticAndComponentOperationsByName) {
    registerReceivers();
    flow_test::FlowTestScene scene;
    // Covers a call without argument, one with a literal and two that read a variable; only the
    // last names a target object.
    scene.addFile("flowcharts/test/calls.json", R"({"version": 1,
      "variables": [{"name": "name", "type": "string", "value": "Anna"}, {"name": "step", "type": "integer", "value": 4}],
      "blocks": [{"name": "Main", "commands": [
        {"type": "CallMethod", "operation": "FlowTestOps.ping"},
        {"type": "CallMethod", "operation": "FlowTestOps.record", "argument": {"var": "name"}},
        {"type": "CallMethod", "operation": "FlowTestReceiver.add", "argument": 3},
        {"type": "CallMethod", "operation": "FlowTestReceiver.add", "argument": {"var": "step"}, "target": "Second"},
        {"type": "TestRecord", "label": "done"}]}]})");
    scene.addScene("Calls", flow_test::FlowTestScene::standardScene(
                                "flowcharts/test/calls.json",
                                R"({"name": "First", "components": [{"type": "FlowTestReceiver"}]},
                                   {"name": "Second", "components": [{"type": "FlowTestReceiver"}]})"));
    ASSERT_TRUE(scene.game->loadSceneNow("Calls"));
    scene.flowchart()->executeBlock("Main");
    // The two add calls leave no entry here, because add only changes the total.
    EXPECT_EQ(journal(), (Strings{"ping", "op Anna", "done"}));
    // Without a target the 3 went to First alone; had Second received it too, its total would be 7
    // and not 4.
    EXPECT_EQ(scene.game->find("First")->getComponent<Receiver>()->total, 3) << "the live component";
    EXPECT_EQ(scene.game->find("Second")->getComponent<Receiver>()->total, 4)
        << "the target object's component";
}

TEST(CallMethodTest, AFailedCallIsLoggedAndTheBlockGoesOn) {
    registerReceivers();
    flow_test::FlowTestScene scene;
    // Three calls that cannot succeed, followed by a marker that shows the block reached its end.
    scene.loadStory(R"({"version": 1, "blocks": [{"name": "Main", "commands": [
        {"type": "CallMethod", "operation": "Nobody.nothing"},
        {"type": "CallMethod", "operation": "FlowTestReceiver.add", "argument": "many"},
        {"type": "CallMethod", "operation": "FlowTestOps.ping", "argument": 1},
        {"type": "TestRecord", "label": "done"}]}]})");
    // Checked before the block runs: an unregistered operation is already logged when the story
    // loads.
    EXPECT_TRUE(engine::Log::contains("no operation \"Nobody.nothing\" is registered"));
    scene.flowchart()->executeBlock("Main");
    EXPECT_EQ(journal(), (Strings{"done"}));
    // This story has no object with the receiver, and that is what is logged for the second call.
    EXPECT_TRUE(engine::Log::contains("no live FlowTestReceiver"));
    // The surplus argument stops the call altogether, which is why "ping" is missing from the
    // journal.
    EXPECT_TRUE(engine::Log::contains("FlowTestOps.ping: expects 0 argument(s), got 1"));
}

}  // namespace
