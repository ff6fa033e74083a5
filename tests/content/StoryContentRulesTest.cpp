/*
 * Builds small stories as JSON in memory, breaks them in one place at a time and checks which
 * problems and warnings StoryContentRules reports. StoryFixture writes a localization table and a
 * sound into a temporary folder, makes it the engine's assets folder and fills a
 * ContentValidator::Content with a scene and one flowchart per chapter. A test changes that
 * content and check() returns the findings. The last test builds a bundle from such content and
 * runs ContentValidator on it. The assets folder is engine-wide state, so a fixture must stay
 * alive while its content is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/GameRegistration.h"
#include "content/StoryContentRules.h"
#include "content/tools/ServerContentBuilder.h"
#include "engine/Resources.h"
#include "flow/ContentValidator.h"
#include "state/GameConstants.h"
#include "tests/support/TestEngine.h"

namespace {
namespace fs = std::filesystem;
using flow::ContentValidator;

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A small story in memory: its scene with one level per chapter, and a good flowchart for each chapter
// (a named line, two options, one ending at once, one calling into the other). Texts come from a
// localization table written into a temporary assets folder.
struct StoryFixture {
    testing_support::TempDir assets;
    std::string previousAssets = engine::Resources::assetsDir();
    int story;
    std::string levels;  // the Level objects, as JSON
    ContentValidator::Content content;

    // Writes the assets first and the content after. An empty `germanHello` leaves the German cell
    // of T_HELLO empty, which is how the tests make a missing German text.
    explicit StoryFixture(int storyNumber, const std::string& germanHello = "Hallo, {$name}!")
        : story(storyNumber) {
        game::registerGame();
        write(fs::path(assets.path()) / "resources/Localization.json", R"({"files": ["T.csv"]})");
        // Two rows are faulty on purpose: T_NOFR has an empty French cell, and T_NORU has {$name}
        // in every language but Russian. The good chapters use T_HELLO, T_A and T_B, so these two
        // faults show up where a case names the keys. Cells with a comma need their quotes, or the
        // rest of the row would shift by a column.
        write(fs::path(assets.path()) / "localization/T.csv",
              "KEY,English,French,Italian,German,Spanish,Portuguese,Russian\n"
              "T_HELLO,\"Hello, {$name}!\",\"Bonjour, {$name} !\",\"Ciao, {$name}!\",\"" +
                  germanHello +
                  "\",\"¡Hola, {$name}!\",\"Olá, {$name}!\",\"Привет, {$name}!\"\n"
                  "T_A,Stay.,Reste.,Resta.,Bleib.,Quédate.,Fica.,Останься.\n"
                  "T_B,Go.,Va.,Vai.,Geh.,Vete.,Vai.,Иди.\n"
                  "T_NOFR,Wait.,,Aspetta.,Warte.,Espera.,Espera.,Подожди.\n"
                  "T_NORU,\"Look, {$name}.\",\"Regarde, {$name}.\",\"Guarda, {$name}.\",\"Schau, {$name}.\","
                  "\"Mira, {$name}.\",\"Olha, {$name}.\",Смотри.\n");
        write(fs::path(assets.path()) / "audio/Music_Test.wav", "RIFF");
        engine::Resources::setAssetsDir(assets.path());
        content.label = "fixture";
        for (int c = 1; c <= state::GameConstants::totalChaptersInStory(story); ++c)
            setChapter(c, chapter(c));
        setScene();
    }
    // The destructor body runs before the members are destroyed, so the engine is back on its
    // previous folder before `assets` goes away.
    ~StoryFixture() { engine::Resources::setAssetsDir(previousAssets); }

    // One path in three roles: the key in content.flowcharts, the label that the problem texts
    // show, and the "file" of the scene's Flowchart component. A level and its flowchart can be
    // matched because these agree, for example on "flowcharts/Story7/Chapter4.json".
    std::string file(int c) const {
        return "flowcharts/Story" + std::to_string(story) + "/Chapter" + std::to_string(c) + ".json";
    }
    // A chapter with a hidden-object level hands over to that scene: story 3's chapter 2 has level
    // 13 and so ends on "HiddenObjectScene", while story 7's chapter 8 ends on "EndScene".
    std::string ending(int c) const {
        return state::GameConstants::hiddenObjectLevel(story, c) ? "HiddenObjectScene" : "EndScene";
    }
    // A good chapter; `start` replaces the commands of its first block after the start save point.
    std::string chapter(int c, const std::string& start = "") const {
        // `start` must be one or more command objects separated by commas, without a comma at
        // either end, since it is pasted behind the save point. The save point is command 0, so
        // the first pasted command is command 1 in the problem texts. Block A holds one command,
        // its LoadScene, as command 0.
        std::string first = start.empty()
                                ? R"({"type": "Say", "storyText": "T_HELLO", "character": "Characters/Mara"},
             {"type": "Menu", "text": "T_A", "targetBlock": "A"},
             {"type": "Menu", "text": "T_B", "targetBlock": "B"})"
                                : start;
        return R"({"version": 1, "variables": [{"name": "name", "type": "string", "value": ""},
                   {"name": "brave", "type": "boolean", "value": false}],
          "blocks": [
           {"name": "Start", "commands": [{"type": "SavePoint", "savePointKey": "k", "isStartPoint": true}, )" +
               first + R"(]},
           {"name": "A", "commands": [{"type": "LoadScene", "sceneName": ")" +
               ending(c) + R"("}]},
           {"name": "B", "commands": [{"type": "Call", "targetBlock": "A"}]}]})";
    }
    void setChapter(int c, const std::string& text) { content.flowcharts[file(c)] = {file(c), text}; }
    // Replaces the whole scene on each call, so an argument left at its default restores that
    // part. `hasLevel` can leave out levels, `storySession` the StoryScript component, and `music`
    // is pasted in as a JSON array.
    void setScene(
        const std::function<bool(int)>& hasLevel = [](int) { return true; }, bool storySession = true,
        const std::string& music = R"(["Music_Test"])") {
        std::string list;
        for (int c = 1; c <= state::GameConstants::totalChaptersInStory(story); ++c) {
            // A skipped level leaves its flowchart in `content` with no level that names it, so
            // one missing level can break two rules.
            if (!hasLevel(c)) continue;
            // The comma depends on whether the list is empty, not on the chapter number, so
            // dropping level 1 still leaves valid JSON.
            list += std::string(list.empty() ? "" : ",") + R"({"name": "Level)" + std::to_string(c) +
                    R"(", "children": [{"name": "S1", "components": [{"type": "Flowchart", "file": ")" +
                    file(c) + R"("}]}]})";
        }
        std::string scene = R"({"objects": [
            {"name": "Camera", "components": [{"type": "OrriMusicManager", "audioclips": )" +
                            music + R"(}]},
            {"name": "Characters", "children": [{"name": "Mara", "components": [{"type": "ProxyCharacter"}]}]},
            {"name": "Canvas", "components": [)" +
                            std::string(storySession ? R"({"type": "StoryScript"})" : "") +
                            R"(], "children": [{"name": "Levels", "children": [)" + list + "]}]}]}";
        content.scenes[state::GameConstants::getSceneName(story)] = {
            "Story" + std::to_string(story) + "Scene.json", scene};
    }
    struct Result {
        std::vector<std::string> problems, warnings;
        std::string all() const {
            return ::testing::PrintToString(problems) + ::testing::PrintToString(warnings);
        }
        // Matches part of a text and looks at problems alone, so a warning with the same words
        // does not count.
        bool has(const std::string& text) const {
            for (auto& p : problems)
                if (p.find(text) != std::string::npos) return true;
            return false;
        }
    };
    Result check() const {
        Result r;
        content::StoryContentRules::check(content, r.problems, r.warnings);
        return r;
    }
};

TEST(StoryContentRulesTest, AGoodStoryPasses) {
    for (int story : {3, 7}) {
        StoryFixture f(story);
        auto r = f.check();
        EXPECT_TRUE(r.problems.empty() && r.warnings.empty()) << story << r.all();
    }
}

// Each case breaks one rule in one chapter of story 7 and names the problem it must produce.
TEST(StoryContentRulesTest, ReportsEachBrokenRuleWithItsFileAndPlace) {
    struct Case {
        std::string what;
        std::function<void(StoryFixture&)> breakIt;
        std::string expected;
        // Compared exactly, so a case also fails when its fault sets off a further rule.
        size_t count = 1;  // problems in all
    };
    const std::string say = R"({"type": "Say", "storyText": "T_HELLO"})";
    const std::vector<Case> cases = {
        {"a chapter without its level", [](StoryFixture& f) { f.setScene([](int c) { return c != 3; }); },
         "\"Canvas/Levels/Level3\" is missing: chapter 3 of 15 cannot be played", 2},
        {"a flowchart no chapter names",
         [](StoryFixture& f) {
             f.content.flowcharts["flowcharts/Story7/Extra.json"] = {"Extra.json", f.chapter(1)};
         },
         "Extra.json: no chapter of Story7Scene names this flowchart"},
        {"no start save point",
         [&](StoryFixture& f) {
             std::string text = f.chapter(2);
             // The 20 characters are the whole of `"isStartPoint": true`. If find had no match,
             // replace would throw out_of_range at npos, so a change of the fixture's JSON cannot
             // turn the case into an unbroken chapter unnoticed.
             text.replace(text.find("\"isStartPoint\": true"), 20, "\"isStartPoint\": false");
             f.setChapter(2, text);
         },
         "Chapter2.json: chapter 2: no start save point"},
        {"a block that runs off its end", [&](StoryFixture& f) { f.setChapter(4, f.chapter(4, say)); },
         "Chapter4.json: chapter 4: block \"Start\" runs off its end without a choice or a scene that ends "
         "the "
         "chapter"},
        {"an option whose block stops",
         [&](StoryFixture& f) {
             // Start offers three options: A ends the chapter, Start loops back to itself, and B
             // is cut off below. One problem is expected, for B, so the loop alone is no fault.
             f.setChapter(5, f.chapter(5, say + R"(, {"type": "Menu", "text": "T_A", "targetBlock": "A"},
                 {"type": "Menu", "text": "T_B", "targetBlock": "Start"}, {"type": "Menu", "text": "T_B",
                  "targetBlock": "B"})"));
             std::string text = f.content.flowcharts[f.file(5)].text;
             // The menu commands written above contain no Call, so the first match is block B's,
             // 36 characters long. With it replaced by a Say, B has no command that leaves it.
             text.replace(text.find(R"({"type": "Call", "targetBlock": "A"})"), 36, say);
             f.setChapter(5, text);
         },
         "Chapter5.json: chapter 5: block \"B\" runs off its end"},
        {"an If whose other side stops",
         [&](StoryFixture& f) {
             // When `brave` meets the condition, the Call leads to A and the chapter ends.
             // Otherwise control goes on behind the End to the Say, the last command of the block.
             // The rule has to follow both sides, whatever the variable's starting value.
             f.setChapter(
                 6, f.chapter(6, R"({"type": "If", "variable": "brave", "compareOperator": 0, "value": true},
                 {"type": "Call", "targetBlock": "A"}, {"type": "End"}, )" +
                                     say));
         },
         "Chapter6.json: chapter 6: block \"Start\" runs off its end"},
        {"the wrong ending scene",
         [&](StoryFixture& f) {
             std::string text = f.chapter(8);
             text.replace(text.find("EndScene"), 8, "HiddenObjectScene");
             f.setChapter(8, text);
         },
         "Chapter8.json: chapter 8: block \"A\" command 0 loads \"HiddenObjectScene\", which does not end "
         "the "
         "chapter (the chapter ends on \"EndScene\")"},
        {"a text that is not a key",
         [&](StoryFixture& f) {
             f.setChapter(9, f.chapter(9, R"({"type": "Say", "storyText": "Hello there"},
             {"type": "Call", "targetBlock": "A"})"));
         },
         "Chapter9.json: chapter 9: block \"Start\" command 1: text \"Hello there\" is not a key"},
        {"a text without its French",
         [&](StoryFixture& f) {
             // This replaces the whole start, so no option leads to B any more. The expected count
             // of one shows that an unreachable block is not a problem in itself.
             f.setChapter(10, f.chapter(10, R"({"type": "Menu", "text": "T_NOFR", "targetBlock": "A"})"));
         },
         "chapter 10: block \"Start\" command 1: text \"T_NOFR\" has no French text"},
        {"a translation that drops the heroine's name",
         [&](StoryFixture& f) {
             f.setChapter(11, f.chapter(11, R"({"type": "Menu", "text": "T_NORU", "targetBlock": "A"})"));
         },
         "text \"T_NORU\" names the heroine ({$name}) in English but not in Russian"},
        {"a scene without music", [](StoryFixture& f) { f.setScene([](int) { return true; }, true, "[]"); },
         "Story7Scene.json: its music manager names no track; the chapters would play in silence"},
        {"a track the game does not have",
         [](StoryFixture& f) {
             f.setScene([](int) { return true; }, true, R"(["Music_Test", "Music_Gone"])");
         },
         "Story7Scene.json: music track \"Music_Gone\" is not in the game's sounds (audio/Music_Gone.wav)"},
        {"a character that is not in the scene",
         [&](StoryFixture& f) {
             f.setChapter(
                 12,
                 f.chapter(12, R"({"type": "Say", "storyText": "T_HELLO", "character": "Characters/Nobody"},
             {"type": "Call", "targetBlock": "A"})"));
         },
         "Chapter12.json: block \"Start\", command 1 (Say), field \"character\": \"Characters/Nobody\" is "
         "not an "
         "object of Story7Scene.json (chapter 12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryFixture f(7);
        c.breakIt(f);
        auto r = f.check();
        EXPECT_TRUE(r.has(c.expected)) << c.expected << "\n" << r.all();
        EXPECT_EQ(r.problems.size(), c.count) << r.all();
    }
}

TEST(StoryContentRulesTest, HiddenObjectChaptersHandOverAndGermanIsRequiredOnlyInTheFirstThreeStories) {
    {
        // Story 3's chapter 2 plays hidden-object level 13: ending it on the end screen skips the round.
        StoryFixture f(3);
        std::string text = f.chapter(2);
        text.replace(text.find("HiddenObjectScene"), 17, "EndScene");
        f.setChapter(2, text);
        auto r = f.check();
        EXPECT_TRUE(r.has(
            "Chapter2.json: chapter 2: block \"A\" command 0 loads \"EndScene\", which does not end the "
            "chapter (the chapter hands over to its hidden-object level 13: \"HiddenObjectScene\")"))
            << r.all();
    }
    {
        StoryFixture f(3, "");
        auto r = f.check();
        EXPECT_TRUE(r.has("text \"T_HELLO\" has no German text")) << r.all();
    }
    {
        StoryFixture f(7, "");
        EXPECT_TRUE(f.check().problems.empty()) << f.check().all();
    }
}

TEST(StoryContentRulesTest, APlaceholderSceneIsAWarningAndAStoryWithoutItsSceneIsAProblem) {
    StoryFixture f(7);
    f.setScene([](int) { return true; }, false);
    auto r = f.check();
    EXPECT_TRUE(r.problems.empty()) << r.all();
    ASSERT_EQ(r.warnings.size(), 1u) << r.all();
    EXPECT_NE(r.warnings[0].find("Story7Scene.json: warning: a placeholder without the story session"),
              std::string::npos);

    StoryFixture g(7);
    g.content.scenes.clear();
    // Another scene stays in the content, so it is the story's own scene that is missing and not
    // scenes as such. The word "fixture" at the end of the expected problem is content.label.
    g.content.scenes["Other"] = {"Other.json", R"({"objects": []})"};
    r = g.check();
    ASSERT_FALSE(r.problems.empty());
    EXPECT_TRUE(r.has("Chapter1.json: belongs to story 7, whose scene Story7Scene is not in fixture"))
        << r.all();
}

// The same rules run on a built bundle file and on a folder of built bundles.
TEST(StoryContentRulesTest, ABuiltBundleIsCheckedLikeItsSources) {
    StoryFixture f(7);
    testing_support::TempDir source, out;
    fs::path src(source.path());
    for (auto& [name, scene] : f.content.scenes) {
        std::string text = scene.text;
        // Inside a bundle the game reads "flowcharts/NAME.json" from the bundle's own flowcharts.
        for (int c = 1; c <= 15; ++c) {
            std::string from = f.file(c), to = "flowcharts/Story7Chapter" + std::to_string(c) + ".json";
            // The search text ends in ".json", so chapter 1 does not match inside
            // "Chapter10.json". "flowcharts/Story7/Chapter1.json" becomes
            // "flowcharts/Story7Chapter1.json".
            text.replace(text.find(from), from.size(), to);
        }
        write(src / "scenes" / (name + ".json"), text);
    }
    for (int c = 1; c <= 15; ++c)
        write(src / "flowcharts" / ("Story7Chapter" + std::to_string(c) + ".json"),
              c == 4 ? f.chapter(4, R"({"type": "Say", "storyText": "T_HELLO"})")
                     : f.content.flowcharts[f.file(c)].text);
    // The extra folder level means that the second pass below, which is given just the outer
    // folder, has to find the bundle further down.
    fs::path bundle = fs::path(out.path()) / "deep/story7bundle";
    fs::create_directories(bundle.parent_path());
    std::string error;
    ASSERT_TRUE(content::ServerContentBuilder::buildBundle(src.string(), 7, bundle.string(), error)) << error;

    for (const std::string& path : {bundle.string(), out.path()}) {
        std::ostringstream report;
        int problems = ContentValidator::validateAssets(path, report);
        std::string text = report.str();
        EXPECT_NE(
            text.find(
                "story7bundle:flowcharts/Story7Chapter4.json: chapter 4: block \"Start\" runs off its end"),
            std::string::npos)
            << text;
        // The fixture's scene uses types the scene check does not know (it is not a real scene).
        EXPECT_GE(problems, 1) << text;
    }
    std::ostringstream empty;
    // A folder that holds loose flowcharts and no scenes is refused with one problem, rather than
    // passing as content without faults.
    EXPECT_EQ(ContentValidator::validateAssets(source.path() + "/flowcharts", empty), 1);
    EXPECT_NE(empty.str().find("neither a content folder"), std::string::npos) << empty.str();
}

}  // namespace
