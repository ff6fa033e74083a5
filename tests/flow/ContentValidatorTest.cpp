/*
 * Checks ContentValidator on single flowcharts given as text and on whole content folders. The
 * folder tests write scenes and flowcharts into a temporary directory and compare the returned
 * number of problems and the printed report; other tests run over the shipped assets and the
 * example in the authors' guide. Each test calls registerGame first, because type names are
 * checked against what is registered. A further group covers menu options that lead to a block
 * which spends coins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameRegistration.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"
#include "flow/ContentValidator.h"
#include "tests/flow/FlowTestScene.h"
#include "tests/support/TestEngine.h"

namespace {
using flow::ContentValidator;

// Every kind of mistake an author can make, one per block or command.
const char* kBadFlowchart = R"({"version": 1,
  "variables": [
    {"name": "coins", "type": "integer", "value": 0},
    {"name": "name", "type": "string", "value": "x"},
    {"name": "odd", "type": "colour", "value": 1},
    {"name": "coins", "type": "integer"}],
  "blocks": [
    {"name": "Main", "commands": [
      {"type": "Dance"},
      {"type": "Menu", "text": "Go", "targetBlock": "Nowhere"},
      {"type": "Call", "targetBlock": "Elsewhere"},
      {"type": "If", "variable": "mood", "compareOperator": 0, "value": 1},
      {"type": "End"},
      {"type": "Wait", "duration": {"var": "missing"}},
      {"type": "Wait", "duration": {"var": "name"}},
      {"type": "Say", "storyText": "Hi {$nobody}", "portrait": "NoSuchImage", "colour": 3},
      {"type": "Else"},
      {"type": "If", "variable": "name", "compareOperator": 2, "value": "a"},
      {"type": "SetVariable", "variable": "coins", "value": "lots"}]},
    {"name": "Main", "commands": []},
    {"name": "Late", "event": "Sunrise", "commands": []}]})";

// The flowchart above holds all the mistakes at once, which also shows that the validator carries
// on after a problem and does not stop at the first.
TEST(ContentValidatorTest, ReportsEveryProblemOfABadFlowchartWithItsLocation) {
    game::registerGame();
    auto problems = ContentValidator::validateFlowchart(kBadFlowchart, "flowcharts/bad.json");
    // Commands are numbered from 0 within their block. The If at 3 is closed by the End at 4, so
    // the Else at 8 stands alone, and the If at 9 is never closed. One command may give several
    // problems: the Say at 7 has three and the If at 9 has two. A command added to the flowchart
    // in front of others shifts the numbers expected here.
    const std::vector<std::string> expected = {
        "variable \"odd\": unknown variable type \"colour\"",
        "variable \"coins\": declared twice",
        "block \"Main\", command 0 (Dance): unknown command type \"Dance\"",
        "block \"Main\", command 1 (Menu): target block \"Nowhere\" does not exist",
        "block \"Main\", command 2 (Call): target block \"Elsewhere\" does not exist",
        "block \"Main\", command 3 (If): compares an unknown variable \"mood\"",
        "block \"Main\", command 5 (Wait), field \"duration\": refers to an unknown variable \"missing\"",
        "block \"Main\", command 6 (Wait), field \"duration\": variable \"name\" is a string, a float is "
        "needed",
        "block \"Main\", command 7 (Say), field \"storyText\": text refers to an unknown variable {$nobody}",
        "block \"Main\", command 7 (Say), field \"portrait\": image \"NoSuchImage\" not found",
        "block \"Main\", command 7 (Say): unknown field \"colour\"",
        "block \"Main\", command 8 (Else): Else without an If before it",
        "block \"Main\", command 9 (If): If without an End",
        "block \"Main\", command 9 (If): a string variable only takes Equals (0) or NotEquals (1)",
        "block \"Main\", command 10 (SetVariable): value: expected an integer",
        "block \"Main\": a second block with this name",
        "block \"Late\": unknown event \"Sunrise\"",
    };
    // The order of the problems does not matter. Each expected text must occur in some problem
    // that begins with the file name given to the validator.
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& p : problems)
            if (p.rfind("flowcharts/bad.json: ", 0) == 0 && p.find(e) != std::string::npos) found = true;
        EXPECT_TRUE(found) << "missing problem: " << e;
    }
    // The loop above finds missing problems only; the equal count of 17 also rules out extra ones.
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

TEST(ContentValidatorTest, AGoodFlowchartHasNoProblemsAndAForeignFileIsRejected) {
    game::registerGame();
    // Uses a save point, a closed If on a declared variable, and a menu whose target block exists,
    // so each reference can be resolved.
    EXPECT_TRUE(ContentValidator::validateFlowchart(R"({"version": 1,
      "variables": [{"name": "HasCoins", "type": "boolean", "value": false}],
      "blocks": [{"name": "Start", "commands": [
        {"type": "SavePoint", "isStartPoint": true},
        {"type": "If", "variable": "HasCoins", "compareOperator": 0, "value": true},
        {"type": "Menu", "text": "Pay", "targetBlock": "Paid"},
        {"type": "End"}]},
       {"name": "Paid", "commands": [{"type": "LoadScene", "sceneName": "EndScene"}]}]})",
                                                    "good.json")
                    .empty());
    // A foreign version yields a single problem about the version itself.
    auto foreign = ContentValidator::validateFlowchart(R"({"version": 3, "blocks": []})", "old.json");
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_NE(foreign[0].find("unsupported format version 3"), std::string::npos);
    // Text that is not complete JSON also gives exactly one problem and no follow-up ones.
    EXPECT_EQ(ContentValidator::validateFlowchart("[1, 2", "broken.json").size(), 1u);
}

TEST(ContentValidatorTest, ValidatesTheScenesAndFlowchartsOfAContentFolder) {
    game::registerGame();
    testing_support::TempDir dir;
    namespace fs = std::filesystem;
    // Creates the folders on the way to the file. The stream is a temporary that closes at the end
    // of its statement, so the file is complete before the validator reads it.
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::path p = fs::path(dir.path()) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    // Correct in itself: the flowchart it names exists, so the mistake inside that flowchart is
    // counted for the flowchart and not for this scene.
    write("scenes/Good.json", R"({"objects": [{"name": "Story", "components": [
        {"type": "Flowchart", "file": "flowcharts/Tutorial/Chapter1.json"}]}]})");
    write("scenes/Broken.json",
          R"({"objects": [{"name": "X", "components": [{"type": "NoSuchComponent"}]}]})");
    // The component type is known, but the file its field names is never written.
    write("scenes/Dangling.json", R"({"objects": [{"name": "Story", "components": [
        {"type": "Flowchart", "file": "flowcharts/Missing.json"}]}]})");
    // "Chapter2" is no block of this flowchart, so the call has no target.
    write("flowcharts/Tutorial/Chapter1.json", R"({"version": 1, "blocks": [{"name": "Start", "commands": [
        {"type": "Call", "targetBlock": "Chapter2"}]}]})");

    std::ostringstream out;
    int count = ContentValidator::validateAssets(dir.path(), out);
    std::string text = out.str();
    // One problem each from Broken.json, Dangling.json and Chapter1.json; Good.json adds none.
    EXPECT_EQ(count, 3) << text;
    EXPECT_NE(text.find("Broken.json: X: unknown component type \"NoSuchComponent\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("Dangling.json: Story: Flowchart.file: \"flowcharts/Missing.json\" not found"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "Chapter1.json: block \"Start\", command 0 (Call): target block \"Chapter2\" does not exist"),
        std::string::npos)
        << text;
    // The closing line counts files as well as problems: three scenes, and the one flowchart, even
    // though two scenes name flowcharts.
    EXPECT_NE(text.find("3 scene file(s), 1 flowchart file(s), 3 problem(s)"), std::string::npos) << text;

    // Takes away the two bad scenes and overwrites the flowchart with a correct one. Good.json
    // stays, so the result of 0 comes from a folder that still has something to check.
    fs::remove(fs::path(dir.path()) / "scenes/Broken.json");
    fs::remove(fs::path(dir.path()) / "scenes/Dangling.json");
    write("flowcharts/Tutorial/Chapter1.json",
          R"({"version": 1, "blocks": [{"name": "Start", "commands": []}]})");
    std::ostringstream clean;
    EXPECT_EQ(ContentValidator::validateAssets(dir.path(), clean), 0) << clean.str();
}

// Hostile files get a clear problem with their file, and neither the check nor a later load breaks on
// them: names of the wrong type, nesting thousands deep.
TEST(ContentValidatorTest, HostileFilesAreReportedNotFatal) {
    game::registerGame();
    testing_support::TempDir dir;
    namespace fs = std::filesystem;
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::path p = fs::path(dir.path()) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    // Each turn opens an object and an array, so 10000 turns give 20000 levels around the leaf,
    // and the second loop closes them in reverse. The text is well-formed JSON, which leaves its
    // depth as the only thing to object to.
    std::string deepChildren;
    for (int i = 0; i < 10000; ++i) deepChildren += R"({"name": "n", "children": [)";
    deepChildren += R"({"name": "leaf"})";
    for (int i = 0; i < 10000; ++i) deepChildren += "]}";
    // 8000 arrays inside one another, used below as the value of a field where a plain text
    // belongs.
    std::string deepValue = std::string(8000, '[') + std::string(8000, ']');
    // The name is a number where a string is expected; the two flowcharts below do the same with a
    // variable's and a block's name.
    write("scenes/NumberName.json", R"({"objects": [{"name": 7}]})");
    write("scenes/Deep.json", R"({"objects": [)" + deepChildren + "]}");
    // Here the objects are shallow and only the value of one component field is deep.
    write("scenes/DeepField.json", R"({"objects": [{"name": "X", "components": [
        {"type": "Flowchart", "file": )" +
                                       deepValue + "}]}]}");
    write("flowcharts/NumberVariable.json",
          R"({"version": 1, "variables": [{"name": 5, "type": "integer"}], "blocks": []})");
    write("flowcharts/NumberBlock.json", R"({"version": 1, "blocks": [{"name": ["x"], "commands": []}]})");
    write("flowcharts/Deep.json", R"({"version": 1, "blocks": [{"name": "B", "commands": [
        {"type": "Say", "storyText": )" +
                                      deepValue + "}]}]}");
    std::ostringstream out;
    int count = ContentValidator::validateAssets(dir.path(), out);
    std::string text = out.str();
    // Six files are written and each has at least one problem; the exact number is left open, as
    // one file may give several.
    EXPECT_GE(count, 6) << text;
    // Deep.json stands for two files, one under scenes and one under flowcharts.
    for (const char* file :
         {"NumberName.json", "Deep.json", "DeepField.json", "NumberVariable.json", "NumberBlock.json"})
        EXPECT_NE(text.find(file), std::string::npos) << file << "\n" << text;
    EXPECT_NE(text.find("nested deeper than"), std::string::npos) << text;

    // The same files given straight to the loaders.
    std::string error;
    // The third argument is only a label for messages, and the error must contain it so that an
    // author can tell which file is meant.
    EXPECT_FALSE(
        engine::SceneLoader::validate("NumberName", R"({"objects": [{"name": 7}]})", "n.json", error));
    EXPECT_NE(error.find("n.json"), std::string::npos) << error;
    // The check has to come back with false and a message; recursion without a limit could use up
    // the stack on this input.
    EXPECT_FALSE(
        engine::SceneLoader::validate("Deep", R"({"objects": [)" + deepChildren + "]}", "d.json", error));
    EXPECT_NE(error.find("d.json"), std::string::npos) << error;
    EXPECT_FALSE(
        ContentValidator::validateFlowchart(
            R"({"version": 1, "variables": [{"name": 5, "type": "integer"}], "blocks": []})", "v.json")
            .empty());
}

TEST(ContentValidatorTest, TheExampleOfTheAuthorsGuideIsValid) {
    game::registerGame();
    // If the guide cannot be opened, the text stays empty, the search below finds nothing and the
    // test fails there.
    std::ifstream in(testing_support::TestEngine::sourceDir() + "/docs/flowchart-format.md");
    std::stringstream doc;
    doc << in.rdbuf();
    std::string text = doc.str();
    // Looks for a JSON block that begins with the version field, which passes over other examples
    // in the guide.
    size_t start = text.find("```json\n{\n  \"version\"");
    ASSERT_NE(start, std::string::npos);
    // Skips the opening fence: three backticks, "json" and the line break make 8 characters, so
    // start now points at the brace.
    start += 8;
    // The search begins behind the opening fence, so it finds the closing one and the text between
    // them is the bare JSON.
    size_t end = text.find("```", start);
    ASSERT_NE(end, std::string::npos);
    auto problems = ContentValidator::validateFlowchart(text.substr(start, end - start), "example");
    // The example calls an operation of the story screen, which may not be registered in this build.
    bool storyScreen = engine::ComponentRegistry::find("StoryUIScript") != nullptr;
    // With StoryUIScript registered, any problem fails the test. Without it, only problems that
    // mention its operation are let through.
    for (const auto& p : problems)
        EXPECT_TRUE(!storyScreen && p.find("StoryUIScript.useCoinsForDialogue") != std::string::npos) << p;
}

// Reads the real assets folder, so an edit to the content alone can make this test fail; the
// report is printed then.
TEST(ContentValidatorTest, TheShippedAssetsAreClean) {
    game::registerGame();
    std::ostringstream out;
    EXPECT_EQ(ContentValidator::validateAssets(testing_support::TestEngine::assetsDir(), out), 0)
        << out.str();
}

}  // namespace

namespace {
// A paid option whose block charges coins is a problem unless the option or the charge is checked.
TEST(ContentValidatorTest, APaidOptionWhoseBlockSpendsWithoutACheckIsAProblem) {
    game::registerGame();
    // option holds the commands of block Start and paidBlock those of block Paid, both as JSON
    // objects joined by commas without the enclosing brackets. reported tells whether the pair
    // must give a problem.
    struct Case {
        std::string what, option, paidBlock;
        bool reported;
    };
    const std::string spend = R"({"type": "CallMethod", "operation": "StoryUIScript.useCoinsForDialogue"})";
    // Opens an If without closing it; the cases that use it add their own End.
    const std::string ifCoins =
        R"({"type": "If", "variable": "HasCoins", "compareOperator": 0, "value": true})";
    const std::string menu = R"({"type": "Menu", "text": "Secret", "targetBlock": "Paid"})";
    // Two cases are reported: a plain option with an unguarded charge, once through the story
    // screen and once through the wallet. An If around either the option or the charge is enough
    // to clear it, as is a priceKey on the option. The last case shows that an option leading to a
    // block without a charge is left alone.
    const std::vector<Case> cases = {
        {"no check anywhere", menu, spend + R"(, {"type": "Say", "storyText": "x"})", true},
        {"the option under an If", ifCoins + ", " + menu + R"(, {"type": "End"})", spend, false},
        {"the charge under an If", menu, ifCoins + ", " + spend + R"(, {"type": "End"})", false},
        {"a priced option (checked when chosen)",
         R"({"type": "Menu", "text": "Secret", "targetBlock": "Paid", "priceKey": "CoinsRequiredForDialgoue"})",
         spend, false},
        {"the wallet's spend called directly", menu,
         R"({"type": "CallMethod", "operation": "MiscEconomyScript.SpendCoinsFunction", "arguments": ["CoinsRequiredForAccessory", "accessories", 0]})",
         true},
        {"an option that spends nothing", menu, R"({"type": "Say", "storyText": "free"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // HasCoins is declared in each flowchart, so the cases with an If do not fail over an
        // unknown variable. The plain case becomes Start with the Menu as command 0 and Paid with
        // the charge as command 0.
        const std::string text = R"({"version": 1,
          "variables": [{"name": "HasCoins", "type": "boolean", "value": false}],
          "blocks": [{"name": "Start", "commands": [)" +
                                 c.option + R"(]}, {"name": "Paid", "commands": [)" + c.paidBlock + "]}]}";
        // Holds for the reported cases too: validateFlowchart does not raise the unpaid charge,
        // which comes from paidOptionProblems.
        EXPECT_TRUE(ContentValidator::validateFlowchart(text, "paid.json").empty());
        auto warnings = ContentValidator::paidOptionProblems(text, "paid.json");
        std::ostringstream out;
        testing_support::TempDir dir;
        // The scenes folder stays empty, so whatever is counted below comes from the flowchart.
        std::filesystem::create_directories(std::filesystem::path(dir.path()) / "scenes");
        std::filesystem::create_directories(std::filesystem::path(dir.path()) / "flowcharts");
        std::ofstream(std::filesystem::path(dir.path()) / "flowcharts/paid.json") << text;
        // The folder check includes the paid option problems, so the same text that gave none
        // above now counts as 1 when it is reported.
        EXPECT_EQ(ContentValidator::validateAssets(dir.path(), out), c.reported ? 1 : 0) << out.str();
        if (!c.reported) {
            EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this compares
        // the beginning of the message. It ends at the open bracket, which leaves the description
        // of the charging command free.
        EXPECT_EQ(warnings[0].rfind("paid.json: block \"Start\" command 0 (Menu \"Secret\"): the option "
                                    "leads to block \"Paid\", whose command 0 (",
                                    0),
                  0u)
            << warnings[0];
    }
}

// The number of problems is ignored and only the phrase in the report counts, so other mistakes in
// the assets do not fail this test.
TEST(ContentValidatorTest, TheShippedContentHasNoUncheckedPaidOption) {
    game::registerGame();
    std::ostringstream out;
    ContentValidator::validateAssets(testing_support::TestEngine::assetsDir(), out);
    EXPECT_EQ(out.str().find("charges coins"), std::string::npos) << out.str();
}
}  // namespace
