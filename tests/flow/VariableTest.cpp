/*
 * Checks how a flowchart stores its variables, puts them into text and changes them. Some tests
 * call the flowchart or SetVariable::apply directly; others run a block, to show that a command
 * reads a variable when it runs and not when the story is loaded. Those tests change the variable
 * between loading and running, so the two readings give different results.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "flow/Flowchart.h"
#include "flow/commands/SetVariable.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using flow::VariableType;
using flow::VariableValue;
using Strings = std::vector<std::string>;

// One variable of each kind. The vector gives two numbers and its third reads as 0; the object is
// given by its path in the scene.
const char* kVariables = R"({"version": 1, "variables": [
    {"name": "name", "type": "string", "value": "Anna"},
    {"name": "coins", "type": "integer", "value": 3},
    {"name": "speed", "type": "float", "value": 0.5},
    {"name": "HasCoins", "type": "boolean", "value": false},
    {"name": "spot", "type": "vector", "value": [1, 2]},
    {"name": "who", "type": "object", "value": "Characters/Emma"}],
  "blocks": []})";

TEST(VariableTest, SubstitutesEveryKnownVariableAndLeavesUnknownOnes) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kVariables);
    flow::Flowchart* fc = scene.flowchart();
    // An object appears by its own name, Emma, and not by its path. An unknown name and an
    // unclosed "{$" stay in the text exactly as typed.
    EXPECT_EQ(fc->substituteVariables(
                  "Hi {$name}, {$coins} coins at {$speed} ({$HasCoins}) {$spot} {$who} {$nope} {$"),
              "Hi Anna, 3 coins at 0.5 (false) (1, 2, 0) Emma {$nope} {$");
    EXPECT_EQ(fc->substituteVariables("no references"), "no references");
}

TEST(VariableTest, SettersChangeOnlyAVariableOfThatNameAndKind) {
    flow_test::FlowTestScene scene;
    scene.loadStory(kVariables);
    flow::Flowchart* fc = scene.flowchart();
    fc->setStringVariable("name", "Vegeta");
    fc->setBooleanVariable("HasCoins", true);
    fc->setIntegerVariable("Character", 2);  // not declared: nothing happens
    fc->setIntegerVariable("name", 5);       // wrong kind: unchanged
    EXPECT_EQ(fc->getStringVariable("name"), "Vegeta");
    EXPECT_TRUE(fc->getBooleanVariable("HasCoins"));
    EXPECT_FALSE(fc->hasVariable("Character"));
    // Still the six declared ones: setting an unknown name does not create a variable.
    EXPECT_EQ(fc->variables().size(), 6u);
    EXPECT_TRUE(engine::Log::contains("variable \"name\" is a string"));
    EXPECT_EQ(fc->getObjectVariable("who"), scene.game->find("Characters/Emma"));
}

TEST(VariableTest, SetVariableAppliesItsOperator) {
    struct Case {
        VariableType type;
        flow::SetOperator op;
        VariableValue start, operand, expected;
        bool ok;
    };
    using Op = flow::SetOperator;
    // A refused operation gives false and leaves the target at its start value: 17 divided by 0
    // stays 17, and 2147483647 + 1 is refused instead of wrapping. Integer division drops the
    // remainder, 17 / 5 = 3. Negate takes the operand and ignores the start, so 1 with operand 5
    // becomes -5.
    const Case cases[] = {
        {VariableType::Integer, Op::Assign, 1, 5, 5, true},
        {VariableType::Integer, Op::Negate, 1, 5, -5, true},
        {VariableType::Integer, Op::Add, 1, 5, 6, true},
        {VariableType::Integer, Op::Subtract, 1, 5, -4, true},
        {VariableType::Integer, Op::Multiply, 3, 5, 15, true},
        {VariableType::Integer, Op::Divide, 17, 5, 3, true},
        {VariableType::Integer, Op::Divide, 17, 0, 17, false},
        {VariableType::Integer, Op::Add, 2147483647, 1, 2147483647, false},
        {VariableType::Float, Op::Divide, 3.0f, 2.0f, 1.5f, true},
        {VariableType::Boolean, Op::Negate, false, true, false, true},
        {VariableType::Boolean, Op::Add, false, true, false, false},
        {VariableType::String, Op::Add, std::string("Hi "), std::string("you"), std::string("Hi you"), true},
        {VariableType::String, Op::Subtract, std::string("a"), std::string("b"), std::string("a"), false},
        {VariableType::Vector, Op::Add, engine::Vec3{1, 1, 0}, engine::Vec3{1, 2, 3}, engine::Vec3{2, 3, 3},
         true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(flow::Variable::typeName(tc.type) + " op " + std::to_string(static_cast<int>(tc.op)));
        // The operation changes its target in place, so each row works on a copy.
        VariableValue target = tc.start;
        std::string error;
        EXPECT_EQ(flow::SetVariable::apply(tc.type, tc.op, target, tc.operand, error), tc.ok) << error;
        EXPECT_EQ(target, tc.expected);
    }
}

TEST(VariableTest, SetVariableCommandReadsItsValueFromAnotherVariableAtRunTime) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "variables": [
        {"name": "total", "type": "integer", "value": 10}, {"name": "price", "type": "integer", "value": 0}],
      "blocks": [{"name": "Pay", "commands": [
        {"type": "SetVariable", "variable": "total", "setOperator": 3, "value": {"var": "price"}}]}]})");
    flow::Flowchart* fc = scene.flowchart();
    // Set after loading, so 10 - 4 = 6 proves the late reading; the declared price of 0 would have
    // left 10. The second run continues from 6 and gives 6 - 1 = 5.
    fc->setIntegerVariable("price", 4);
    fc->executeBlock("Pay");
    EXPECT_EQ(fc->getIntegerVariable("total"), 6);
    fc->setIntegerVariable("price", 1);
    fc->executeBlock("Pay");
    EXPECT_EQ(fc->getIntegerVariable("total"), 5);
}

TEST(VariableTest, InputsReadTheirVariableWhenTheCommandRuns) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "variables": [{"name": "delay", "type": "float", "value": 5}],
      "blocks": [{"name": "Main", "commands": [
        {"type": "Wait", "duration": {"var": "delay"}}, {"type": "TestRecord", "label": "after"}]}]})");
    flow::Flowchart* fc = scene.flowchart();
    fc->setFloatVariable("delay", 0.5f);
    scene.frames(1);
    fc->executeBlock("Main");
    // At 60 frames a second the half second lasts about 30 frames: 25 are too few and 35 enough.
    // The declared 5 seconds would still be waiting at that point.
    scene.frames(25);
    EXPECT_TRUE(flow_test::journal().empty());
    scene.frames(10);
    EXPECT_EQ(flow_test::journal(), (Strings{"after"}));
}

TEST(VariableTest, AFlowchartUnderAnInactiveObjectKeepsVariablesSetBeforeItRuns) {
    flow_test::FlowTestScene scene;
    scene.addFile("flowcharts/test/chapter.json", R"({"version": 1,
      "variables": [{"name": "name", "type": "string", "value": ""}],
      "blocks": [{"name": "Main", "commands": [{"type": "Say", "storyText": "Hello {$name}", "waitForClick": false}]}]})");
    scene.addScene("Chapters",
                   flow_test::FlowTestScene::standardScene(
                       "flowcharts/test/chapter.json",
                       R"({"name": "Levels", "children": [{"name": "Level2", "active": false, "components": [
                                        {"type": "Flowchart", "file": "flowcharts/test/chapter.json"}]}]})"));
    ASSERT_TRUE(scene.game->loadSceneNow("Chapters"));
    auto all = flow::Flowchart::findAll(true);
    // Both flowcharts load the same file. The one under the inactive Level2 is counted only when
    // inactive objects are included.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(flow::Flowchart::findAll(false).size(), 1u);
    flow::Flowchart* chapter = scene.flowchart("Levels/Level2");
    // Set while the object is still inactive. Activating it must not put the file's value back, or
    // the line below would lose the name.
    chapter->setStringVariable("name", "Vegeta");
    scene.game->find("Levels/Level2", true)->setActive(true);
    ASSERT_TRUE(chapter->executeBlock("Main"));
    EXPECT_EQ(scene.storyText(), "Hello Vegeta");
}

}  // namespace
