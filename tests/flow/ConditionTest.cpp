/*
 * Runs flowchart blocks built from If, ElseIf, Else and End, and tells from the labels left in the
 * journal which commands were executed. The stories are JSON text with marker commands from rec
 * placed in each branch, loaded into a FlowTestScene. Some tests change variables and execute the
 * same block again, which shows that conditions are worked out on each run. The journal keeps
 * growing, so it has to be cleared between runs.
 */
#include <gtest/gtest.h>

#include "flow/Flowchart.h"
#include "tests/flow/FlowTestScene.h"

namespace {
using flow_test::journal;
using Strings = std::vector<std::string>;

// Gives one JSON object without a comma, so the surrounding text must supply the separators. The
// label goes in unescaped and must hold no quotes or backslashes.
std::string rec(const std::string& label) { return R"({"type": "TestRecord", "label": ")" + label + R"("})"; }

TEST(ConditionTest, IfElseIfElseTakesExactlyOneBranch) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "variables": [{"name": "score", "type": "integer", "value": 0}],
      "blocks": [{"name": "Main", "commands": [
        {"type": "If", "variable": "score", "compareOperator": 0, "value": 1}, )" +
                    rec("one") + R"(,
        {"type": "ElseIf", "variable": "score", "compareOperator": 0, "value": 2}, )" +
                    rec("two") + R"(,
        {"type": "ElseIf", "variable": "score", "compareOperator": 3, "value": 5}, )" +
                    rec("big") + R"(,
        {"type": "Else"}, )" +
                    rec("other") + R"(,
        {"type": "End"}, )" +
                    rec("after") + R"(]}]})");
    struct Case {
        int score;
        Strings expected;
    };
    // One score per branch: 1 meets the If, 2 the first ElseIf, 7 the comparison with 5, and 3
    // meets none of them and falls to Else. "after" in each list shows that the block goes on
    // behind End.
    const Case cases[] = {
        {1, {"one", "after"}}, {2, {"two", "after"}}, {7, {"big", "after"}}, {3, {"other", "after"}}};
    flow::Flowchart* fc = scene.flowchart();
    for (const auto& tc : cases) {
        SCOPED_TRACE("score " + std::to_string(tc.score));
        // Without this the second case would also see "one" and "after" from the first.
        journal().clear();
        fc->setIntegerVariable("score", tc.score);
        ASSERT_TRUE(fc->executeBlock("Main"));
        EXPECT_EQ(journal(), tc.expected);
    }
}

// Both conditions are true, but the If has no commands of its own, so execution arrives at the
// ElseIf directly. It must then jump to End and not test b, or "wrong" would be recorded.
TEST(ConditionTest, AnEmptyTakenBranchSkipsTheLaterElseIf) {
    flow_test::FlowTestScene scene;
    scene.loadStory(R"({"version": 1, "variables": [
        {"name": "a", "type": "integer", "value": 1}, {"name": "b", "type": "integer", "value": 1}],
      "blocks": [{"name": "Main", "commands": [
        {"type": "If", "variable": "a", "compareOperator": 0, "value": 1},
        {"type": "ElseIf", "variable": "b", "compareOperator": 0, "value": 1}, )" +
                    rec("wrong") + R"(,
        {"type": "End"}, )" +
                    rec("after") + R"(]}]})");
    scene.flowchart()->executeBlock("Main");
    EXPECT_EQ(journal(), (Strings{"after"}));
}

TEST(ConditionTest, NestedStructuresMatchTheirOwnEnds) {
    flow_test::FlowTestScene scene;
    // With outer true and inner false, the inner Else gives "y", "z" follows the inner End, and
    // the outer Else is then skipped.
    scene.loadStory(R"({"version": 1, "variables": [
        {"name": "outer", "type": "boolean", "value": true}, {"name": "inner", "type": "boolean", "value": false}],
      "blocks": [{"name": "Main", "commands": [
        {"type": "If", "variable": "outer", "compareOperator": 0, "value": true},
          {"type": "If", "variable": "inner", "compareOperator": 0, "value": true}, )" +
                    rec("x") + R"(,
          {"type": "Else"}, )" +
                    rec("y") + R"(,
          {"type": "End"}, )" +
                    rec("z") + R"(,
        {"type": "Else"}, )" +
                    rec("w") + R"(,
        {"type": "End"}, )" +
                    rec("after") + R"(]}]})");
    flow::Flowchart* fc = scene.flowchart();
    fc->executeBlock("Main");
    EXPECT_EQ(journal(), (Strings{"y", "z", "after"}));
    journal().clear();
    // Now the search for the outer Else has to pass over the whole inner structure. Stopping at
    // the inner Else would record "y", and stopping at the inner End would record "z".
    fc->setBooleanVariable("outer", false);
    fc->executeBlock("Main");
    EXPECT_EQ(journal(), (Strings{"w", "after"}));
}

TEST(ConditionTest, ComparesWithAnotherVariableReadWhenTheCommandRuns) {
    flow_test::FlowTestScene scene;
    // At first neither condition holds: "Anna" differs from the empty expected, and 2.5 is not
    // below 2.
    scene.loadStory(R"({"version": 1, "variables": [
        {"name": "name", "type": "string", "value": "Anna"}, {"name": "expected", "type": "string", "value": ""},
        {"name": "coins", "type": "float", "value": 2.5}],
      "blocks": [{"name": "Main", "commands": [
        {"type": "If", "variable": "name", "compareOperator": 0, "value": {"var": "expected"}}, )" +
                    rec("same") + R"(, {"type": "End"},
        {"type": "If", "variable": "coins", "compareOperator": 4, "value": 2}, )" +
                    rec("cheap") + R"(, {"type": "End"}]}]})");
    flow::Flowchart* fc = scene.flowchart();
    fc->executeBlock("Main");
    EXPECT_EQ(journal(), Strings{});
    journal().clear();
    // Both variables change after loading. A value copied from expected at load time would still
    // be empty, and "same" would be missing.
    fc->setStringVariable("expected", "Anna");
    fc->setFloatVariable("coins", 1.5f);
    fc->executeBlock("Main");
    EXPECT_EQ(journal(), (Strings{"same", "cheap"}));
}

}  // namespace
