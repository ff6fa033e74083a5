/*
 * Tests the story tools from script text to a played chapter. Short scripts go through compile(),
 * which runs the parser and the compiler in memory, and the tests then read the diagnostics, the
 * flowchart JSON or the statistics. Tests of StoryBuilder work on a temporary copy of the fixture
 * folder, because the builder reads scripts and writes its results below one root. FixturePlay
 * joins both ends: it builds the fixture story, loads the scene, chapter and texts into a test
 * scene and plays them by taps and menu choices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/tools/stories/JsonFormat.h"
#include "app/tools/stories/StoryBuilder.h"
#include "app/tools/stories/StoryCompiler.h"
#include "app/tools/stories/StoryScriptParser.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/MenuDialog.h"
#include "localization/TextLocalization.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/story/StoryTestScene.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using stories::Diagnostics;
using stories::StoryBuilder;
using stories::StoryCompiler;
using stories::StoryScriptParser;

std::string fixtureRoot() {
    return testing_support::TestEngine::sourceDir() + "/tests/app/tools/stories/fixture";
}

// Reads in binary mode, so the text holds the exact bytes and two builds can be compared with ==.
// A file that cannot be opened gives an empty string and no error, so a find() on the result then
// fails in the calling test.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

// A copy of the fixture with the shipped scene template, in a fresh temporary folder.
fs::path fixtureCopy(const std::string& name) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Within one process the name alone tells the folders apart, so two copies in use together
    // need different names.
    const fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left this folder behind; its files must not mix
    // with the new copy. Removing a folder that does not exist is no error.
    fs::remove_all(root);
    fs::copy(fixtureRoot(), root, fs::copy_options::recursive);
    // Copied without an overwrite option, so this throws if the fixture ever gets a
    // SceneTemplate.json of its own. The fixture must already have the folder assets/stories,
    // since copy_file creates none.
    fs::copy_file(testing_support::TestEngine::assetsDir() + "/stories/SceneTemplate.json",
                  root / "assets/stories/SceneTemplate.json");
    // The caller removes the folder when it is done with it.
    return root;
}

std::string fixtureManifest() { return readText(fixtureRoot() + "/assets/stories/Story2/story.txt"); }

// The translations of a line in the fixture's story (story 2 has all six).
std::string tr(const std::string& text, const std::string& indent = "  ") {
    // Adds exactly six lines per call, one for each language, all with the same text. The line
    // numbers expected in the tests count on this: a spoken line with its translations takes seven
    // lines. Translations of an option are passed a deeper indent of four spaces.
    std::string out;
    for (const char* tag : {"fr", "it", "de", "es", "pt", "ru"}) out += indent + tag + ": " + text + "\n";
    return out;
}

// What one compile() leaves behind. The chapter is filled in even when there were mistakes, so
// tests that read it first assert that the diagnostics are empty.
struct Compiled {
    Diagnostics diagnostics;
    stories::CompiledChapter chapter;
    // Joins all messages, one per line. Tests search this text for the message they expect and
    // also print it when an expectation fails.
    std::string errors() const {
        std::string out;
        for (auto& d : diagnostics.list()) out += d.text() + "\n";
        return out;
    }
};

// Takes a chapter and a manifest as text and needs no folder. Manifest parser, chapter parser and
// compiler report into the same diagnostics, so errors() covers all three stages. The file names
// passed here are only labels and show up in the messages, as in "Chapter1.txt:3:". The default
// manifest is read from the fixture again on each call that leaves it out.
Compiled compile(const std::string& chapterText, const std::string& manifestText = fixtureManifest()) {
    Compiled c;
    stories::Manifest m = StoryScriptParser::parseManifest("story.txt", manifestText, c.diagnostics);
    StoryCompiler compiler(m, c.diagnostics);
    compiler.manifestRows();
    auto script = StoryScriptParser::parseChapter("Chapter1.txt", chapterText, m.story, c.diagnostics);
    c.chapter = compiler.compile(std::move(script));
    return c;
}

const std::string kAsk = "Nina Questioning: Which way?\n" + tr("Par où ?");

TEST(StoryCompilerTest, MistakesAreReportedWithTheirFileAndLine) {
    struct Case {
        std::string what, chapter, error;
    };
    const std::vector<Case> cases = {
        {"unknown speaker", "chapter 1\nstage Nina You\nMara: Hello.\n" + tr("Salut.") + "end\n",
         "Chapter1.txt:3: unknown speaker Mara"},
        {"unknown animation", "chapter 1\nstage Nina You\nNina Grinning: Hello.\n" + tr("Salut.") + "end\n",
         "Chapter1.txt:3: unknown animation \"Grinning\""},
        {"missing translation",
         "chapter 1\nstage Nina You\nNina: Hello.\n  fr: Salut.\n  it: Ciao.\n  de: Hallo.\n  es: Hola.\n  "
         "pt: Olá.\nend\n",
         "Chapter1.txt:3: missing translation ru:"},
        {"name missing in a translation",
         "chapter 1\nstage Nina You\nNina: Hi {$name}.\n  fr: Salut.\n  it: Ciao {$name}.\n  de: Hallo "
         "{$name}.\n"
         "  es: Hola {$name}.\n  pt: Olá {$name}.\n  ru: Привет, {$name}.\nend\n",
         "Chapter1.txt:3: the fr: translation lacks {$name}"},
        {"missing target block",
         "chapter 1\nstage Nina You\n" + kAsk + "choice\n  - Left. => Left\n" + tr("Gauche.", "    ") +
             "  - Right. => Right\n" + tr("Droite.", "    ") + "== Left\nend\n",
         "Chapter1.txt:18: no block Right in this chapter"},
        {"a way without end",
         "chapter 1\nstage Nina You\n" + kAsk + "choice\n  - Left. => Left\n" + tr("Gauche.", "    ") +
             "  - Right. => Right\n" + tr("Droite.", "    ") + "== Left\nend\n== Right\nwait 1\n",
         "Chapter1.txt:28: the chapter can end here without `end`"},
        {"one option",
         "chapter 1\nstage Nina You\n" + kAsk + "choice\n  - Left. => Left\n" + tr("Gauche.", "    ") +
             "== Left\nend\n",
         "Chapter1.txt:10: a choice has two to four options, this one 1"},
        {"a choice without its question",
         "chapter 1\nstage Nina You\nchoice\n  - A. => A\n" + tr("A.", "    ") + "  - B. => A\n" +
             tr("B.", "    ") + "== A\nend\n",
         "Chapter1.txt:3: a choice comes right after the line that asks it"},
        {"a block nobody reaches", "chapter 1\nend\n== Lost\nend\n",
         "Chapter1.txt:3: block Lost is never reached"},
        {"an unknown variable", "chapter 1\nif trust >= 2\nend\nendif\nend\n",
         "Chapter1.txt:2: unknown variable \"trust\""},
        {"a variable of two kinds", "chapter 1\nset trust + 1\nset trust = true\nend\n",
         "Chapter1.txt:3: \"trust\" is a number variable"},
        {"an unknown place", "chapter 1\nplace Moon\nend\n", "Chapter1.txt:2: unknown place Moon"},
        {"hidden in a chapter without a level", "chapter 1\nhidden\n",
         "Chapter1.txt:2: chapter 1 of story 2 has no hidden-object level"},
        {"a save point where the stage depends on the way",
         "chapter 1\nstage Nina You\n" + kAsk + "choice\n  - Left. => Left\n" + tr("Gauche.", "    ") +
             "  - Right. => Right\n" + tr("Droite.", "    ") +
             "== Left\nstage Leo You\n-> Join\n== Right\n== Join\n" + "save Joined\nend\n",
         "Chapter1.txt:30: the place, prop, outfit or stage here depends on the way the story came"},
        {"if without endif", "chapter 1\nset a = true\nif a\nend\n",
         "Chapter1.txt:3: this `if` has no `endif`"},
        {"a line after a jump", "chapter 1\n-> A\nwait 1\n== A\nend\n",
         "Chapter1.txt:3: this line is never reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Compiled out = compile(c.chapter);
        // Looks for the message anywhere in the list, so a script may cause further messages
        // without failing its case. Changing the wording of a message, or adding a line to a
        // script above, does break it.
        EXPECT_NE(out.errors().find(c.error), std::string::npos) << out.errors();
    }
}

TEST(StoryCompilerTest, TheManifestNeedsItsCastPlacesAndTheStorysLanguages) {
    struct Case {
        std::string what, manifest, error;
    };
    // The smallest valid sets, four places and three cast members. A case on one limit takes the
    // other set whole, so that only the count it names falls short.
    const std::string places = "place A \"a\"\nplace B \"b\"\nplace C \"c\"\nplace D \"d\"\n";
    const std::string three = "cast Ann \"Ann\" #112233\n" + tr("Ann") + "cast Bo \"Bo\" #112233\n" +
                              tr("Bo") + "cast Cy \"Cy\" #112233\n" + tr("Cy");
    const std::vector<Case> cases = {
        {"two cast members",
         "story 2\ncast Ann \"Ann\" #112233\n" + tr("Ann") + "cast Bo \"Bo\" #112233\n" + tr("Bo") + places,
         "story.txt:1: a story has at least three cast members"},
        {"three places", "story 2\n" + three + "place A \"a\"\nplace B \"b\"\nplace C \"c\"\n",
         "story.txt:1: a story has at least four places"},
        {"German in story 5",
         "story 5\ncast Ann \"Ann\" #112233\n  fr: Ann\n  it: Ann\n  de: Ann\n  es: Ann\n  pt: Ann\n  ru: "
         "Ann\n",
         "story.txt:5: story 5 offers no German"},
        {"a bad colour", "story 2\ncast Ann \"Ann\" red\n", "story.txt:2: write a cast member as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chapter is the shortest valid one, so the expected message can only come from the
        // manifest.
        Compiled out = compile("chapter 1\nend\n", c.manifest);
        EXPECT_NE(out.errors().find(c.error), std::string::npos) << out.errors();
    }
}

// The fixture's shortest way: three lines, "Nervous" (one), the café (three), "Polite" (one) and the
// goodbye (one of the two).
TEST(StoryCompilerTest, TheStatisticsCountTheShortestWayAndTheChoices) {
    stories::FileSet files;
    Diagnostics d;
    std::vector<stories::ChapterStats> stats;
    const fs::path root = fixtureCopy("story-stats");
    ASSERT_TRUE(StoryBuilder::buildStory(root.string(), 2, files, d, &stats));
    // The statistics and files are already in memory, so the folder can go before the checks. A
    // failing check below then leaves nothing behind.
    fs::remove_all(root);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].minLines, 9);
    EXPECT_EQ(stats[0].choices, 2);
    EXPECT_EQ(stats[0].options, 4);
    EXPECT_EQ(stats[0].premium, 1);
    EXPECT_EQ(stats[0].places, 2);
    EXPECT_EQ(stats[0].savePoints, 1);
    EXPECT_TRUE(stats[0].namesHeroine);
    EXPECT_TRUE(stats[0].staged);
}

TEST(StoryCompilerTest, TheStrictCheckNamesWhatAChapterLacks) {
    // Meets each demand made of an early chapter of story 5. The cases below copy it and lower
    // single values, so the list that comes back names just those values.
    stories::ChapterStats full;
    full.chapter = 2;
    full.minLines = 60;
    full.places = 2;
    full.choices = 3;
    full.premium = 1;
    full.namesHeroine = true;
    full.savePoints = 2;
    full.staged = true;
    EXPECT_TRUE(StoryBuilder::shortfalls(5, full).empty());
    stories::ChapterStats shortWay = full;
    shortWay.minLines = 59;
    // One line below the limit of 60, which shows that 60 itself is enough. The whole list is
    // compared, so an extra complaint would fail here too.
    EXPECT_EQ(StoryBuilder::shortfalls(5, shortWay),
              (std::vector<std::string>{"at least 60 lines on every way (the shortest has 59)"}));
    stories::ChapterStats noPremium = full;
    noPremium.premium = 0;
    noPremium.namesHeroine = false;
    // Two shortfalls at once also fix their order: the premium option comes before the heroine's
    // name.
    EXPECT_EQ(StoryBuilder::shortfalls(5, noPremium),
              (std::vector<std::string>{"a premium option", "the heroine's name {$name}"}));
    // Story 2's first ten chapters are opening chapters; elsewhere chapter 4 on needs less.
    stories::ChapterStats later = full;
    later.chapter = 4;
    later.minLines = 15;
    later.choices = 1;
    later.premium = 0;
    later.places = 1;
    later.savePoints = 1;
    EXPECT_TRUE(StoryBuilder::shortfalls(5, later).empty());
    // The same numbers pass in story 5 and fail in story 2, so the limits depend on the story as
    // well as on the chapter number.
    EXPECT_FALSE(StoryBuilder::shortfalls(2, later).empty());
    later.minLines = 14;
    EXPECT_EQ(StoryBuilder::shortfalls(5, later),
              (std::vector<std::string>{"at least 15 lines on every way (the shortest has 14)"}));
}

// Nothing may run after a menu: the lines after an `if` whose branch asks a choice move into the other
// branch.
TEST(StoryCompilerTest, LinesAfterAChoiceInsideAnIfMoveIntoTheOtherBranch) {
    Compiled out = compile("chapter 1\nset brave = true\nif brave\n" + kAsk + "choice\n  - A. => A\n" +
                           tr("A.", "    ") + "  - B. => A\n" + tr("B.", "    ") +
                           "endif\nYou: Then I stay.\n" + tr("Alors je reste.") + "end\n== A\nend\n");
    ASSERT_TRUE(out.diagnostics.empty()) << out.errors();
    const Json& commands = out.chapter.flowchart["blocks"][0]["commands"];
    std::vector<std::string> types;
    for (auto& c : commands) types.push_back(c["type"]);
    // ... If, the question, Menu, Menu, Else, the line, LoadScene, End: the menu's branch ends with it.
    ASSERT_GE(types.size(), 8u);
    // Only the tail is compared, which leaves the commands before the If free to change. The
    // LoadScene is the script's `end`: it moved into the Else branch together with the line, and
    // the last End closes the If.
    EXPECT_EQ(std::vector<std::string>(types.end() - 8, types.end()),
              (std::vector<std::string>{"If", "SayAnimationNew", "Menu", "Menu", "Else", "SayAnimationNew",
                                        "LoadScene", "End"}));
}

// An option at another price of the game ($PriceKey): one Menu with that price straight to its block (the
// block spends), no premium purchase of the chapter; a price key on a free option is a mistake.
TEST(StoryCompilerTest, AnOptionAtAnotherPriceShowsThatPriceAndLeavesTheSpendToItsBlock) {
    Compiled out = compile("chapter 1\n" + kAsk + "choice\n  $CoinsRequiredForAccessory The pin. => Pin\n" +
                           tr("La broche.", "    ") + "  - No. => Pin\n" + tr("Non.", "    ") +
                           "== Pin\ncall StoryUIScript.useCoinsForAccessory pin\nend\n");
    ASSERT_TRUE(out.diagnostics.empty()) << out.errors();
    std::vector<Json> menus;
    bool checksPremium = false;
    for (auto& block : out.chapter.flowchart["blocks"])
        for (auto& c : block["commands"]) {
            // Collects the menus of all blocks in order, so index 0 is the priced option and index
            // 1 the free one.
            if (c["type"] == "Menu") menus.push_back(c);
            checksPremium = checksPremium || (c["type"] == "CallMethod" &&
                                              c["operation"] == "StoryScript.checkIfAlreadyUnlocked");
        }
    ASSERT_EQ(menus.size(), 2u);
    // value() gives "" when the key is missing, so a lost price shows up as a failed comparison
    // and not as an exception.
    EXPECT_EQ(menus[0].value("priceKey", ""), "CoinsRequiredForAccessory");
    EXPECT_EQ(menus[0]["targetBlock"], "Pin");
    EXPECT_FALSE(menus[1].contains("priceKey"));
    EXPECT_FALSE(checksPremium);
    EXPECT_EQ(out.chapter.stats.premium, 0);

    // The same choice with the price key after a dash, the mark of a free option, in place of the
    // dollar sign.
    Compiled wrong =
        compile("chapter 1\n" + kAsk + "choice\n  -CoinsRequiredForAccessory The pin. => Pin\n" +
                tr("La broche.", "    ") + "  - No. => Pin\n" + tr("Non.", "    ") + "== Pin\nend\n");
    EXPECT_NE(wrong.errors().find("only a paid option"), std::string::npos) << wrong.errors();
}

// A save point sets the stage again, because a resumed chapter starts right after it; walks follow the
// arrangement.
TEST(StoryCompilerTest, ASavePointRepeatsTheStageAndNewcomersWalkInFromTheNearerSide) {
    Compiled out = compile("chapter 1\nplace Cafe\nprop Latte\nstage Nina You\n> Morning.\n" + tr("Matin.") +
                           "stage Leo Nina You\nsave Leo is here\nend\n");
    ASSERT_TRUE(out.diagnostics.empty()) << out.errors();
    const Json& commands = out.chapter.flowchart["blocks"][0]["commands"];
    size_t save = 0;
    // Finds the script's own save point by leaving out the one marked isStartPoint. Index 0 stands
    // for "none found", which the assertion after the loop relies on.
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i]["type"] == "SavePoint" && !commands[i].contains("isStartPoint")) save = i;
    ASSERT_GT(save, 0u);
    EXPECT_EQ(commands[save]["description"], "Leo is here");
    // ordered_json keeps its members in the order they were added and compares them in that order,
    // so "type" has to come first here as it does in the compiled command.
    EXPECT_EQ(commands[save + 1], (Json{{"type", "StoryBGCommand_Single"}, {"bgname", "S2_BG_Cafe"}}));
    EXPECT_EQ(commands[save + 2], (Json{{"type", "StoryPropCommand"}, {"propname", "S2_Prop_Latte"}}));
    EXPECT_EQ(commands[save + 3]["msgName"], "S2_You_Default");
    // Leo came in from the left (his spot is the leftmost), walking, and the block waited for the walk.
    bool placedLeft = false, walked = false;
    for (size_t i = 0; i < save; ++i) {
        const Json& c = commands[i];
        // The type is tested first because only then is "character" sure to be there: reading a
        // missing key through a const Json is undefined.
        if (c["type"] != "MoveCharacterCommand" || c["character"] != "Characters/Leo") continue;
        // A move of duration 0 puts Leo outside the left edge at once; the move of 1.2 then walks
        // him in. With three on the stage the spots are those of Spots3, and P0 is the leftmost.
        if (c["_toTransform"] == "Stage/OffLeft" && c["_duration"] == 0) placedLeft = true;
        if (c["_toTransform"] == "Stage/Spots3/P0" && c["_duration"] == 1.2) walked = true;
    }
    EXPECT_TRUE(placedLeft);
    EXPECT_TRUE(walked);
    // Then everyone at once: Okafor off, Leo, Nina and the heroine on their spots, front to back.
    std::vector<std::string> moves;
    // Starts after the place, the prop and the heroine's message, and stops at the first command
    // that is not a move. The list therefore holds exactly the unbroken run of moves that sets the
    // stage again.
    for (size_t i = save + 4; i < commands.size() && commands[i]["type"] == "MoveCharacterCommand"; ++i)
        moves.push_back(commands[i]["character"].get<std::string>() + " " +
                        commands[i]["_toTransform"].get<std::string>());
    EXPECT_EQ(moves, (std::vector<std::string>{
                         "Characters/Okafor Stage/OffRight", "Characters/Leo Stage/Spots3/P0",
                         "Characters/Nina Stage/Spots3/P1", "Characters/You Stage/Spots3/P2"}));
}

// Where the ways disagree about the stage, a line reads the positions the last arrangement kept.
TEST(StoryCompilerTest, ALineWhereTheWaysDisagreeAboutTheStageReadsThePositionsWhenItPlays) {
    Compiled out =
        compile("chapter 1\nstage Nina You\n" + kAsk + "choice\n  - Left. => Left\n" + tr("Gauche.", "    ") +
                "  - Right. => Right\n" + tr("Droite.", "    ") +
                "== Left\nstage Leo You\n-> Join\n== Right\n== Join\nYou: Well.\n" + tr("Bon.") + "end\n");
    ASSERT_TRUE(out.diagnostics.empty()) << out.errors();
    const Json& blocks = out.chapter.flowchart["blocks"];
    // Blocks come in script order: the opening, Left, Right and Join. The line is the first
    // command of Join, which is reached with Leo and the heroine on the stage by Left, or with
    // Nina and the heroine by Right.
    const Json& well = blocks[3]["commands"][0];
    EXPECT_EQ(well["totalCharactersInScene"], (Json{{"var", "stageCount"}}));
    EXPECT_EQ(well["characterPositionInScene"], (Json{{"var", "stageYou"}}));
    // Leo's arrangement keeps the heroine on spot 1 of 2 and Nina off.
    std::map<std::string, Json> kept;
    // A later value for the same variable replaces an earlier one, so the map ends with what holds
    // when the block is left.
    for (auto& c : blocks[1]["commands"])
        if (c["type"] == "SetVariable") kept[c["variable"]] = c["value"];
    EXPECT_EQ(kept["stageCount"], 2);
    EXPECT_EQ(kept["stageYou"], 1);
    EXPECT_EQ(kept["stageLeo"], 0);
    // -1 stands for "not on the stage", since spots count from 0.
    EXPECT_EQ(kept["stageNina"], -1);
}

TEST(StoryCompilerTest, TheFixtureBuildsTheSameFilesEveryTimeAndCheckFindsAChangedOne) {
    const fs::path root = fixtureCopy("story-fixture");
    std::ostringstream out, err;
    // The steps of this test share one folder and this one options object, and each starts from
    // what the step before left on disk. They cannot be reordered or taken out singly.
    stories::BuildOptions options;
    options.root = root.string();
    options.artRoot = testing_support::TestEngine::sourceDir();  // story 2's pictures
    options.partial = true;                                      // one chapter of thirty
    ASSERT_EQ(StoryBuilder::run(options, out, err), 0) << err.str();
    const std::string first = readText(root / "assets/flowcharts/Story2/Chapter1.json");
    EXPECT_NE(readText(root / "assets/resources/Localization.json").find("\"Story2.csv\""),
              std::string::npos);
    // In check mode a build that matches the files on disk returns 0, and the next step shows that
    // a difference returns 1.
    options.check = true;
    EXPECT_EQ(StoryBuilder::run(options, out, err), 0) << err.str();
    {
        // The inner scope closes the stream, so the added space is on disk before the check reads
        // the file. One trailing space leaves the JSON valid, so the check has to compare text and
        // not meaning.
        std::ofstream edit(root / "assets/flowcharts/Story2/Chapter1.json", std::ios::app);
        edit << " ";
    }
    // A fresh stream, so the message found in it can only come from this run.
    std::ostringstream err2;
    EXPECT_EQ(StoryBuilder::run(options, out, err2), 1);
    EXPECT_NE(err2.str().find("differs: assets/flowcharts/Story2/Chapter1.json"), std::string::npos)
        << err2.str();
    options.check = false;
    // A normal run writes over the edited file and gives back the first text byte for byte.
    ASSERT_EQ(StoryBuilder::run(options, out, err), 0);
    EXPECT_EQ(readText(root / "assets/flowcharts/Story2/Chapter1.json"), first);
    // The pictures the manifest names, for the art: drawn or still missing, with the manifest's notes.
    {
        // A copy, so that asking for the picture list does not carry over into the later runs.
        stories::BuildOptions list = options;
        list.check = false;
        list.pictures = true;
        std::ostringstream pictures, perr;
        EXPECT_EQ(StoryBuilder::run(list, pictures, perr), 0) << perr.str();
        EXPECT_NE(
            pictures.str().find("S2_Leo_Body\tdrawn\tfigure 600x1400\tLeo #1565C0: a regular customer\n"),
            std::string::npos)
            << pictures.str();
        EXPECT_NE(pictures.str().find("S2_BG_Home\tdrawn\tbackground 1080x1920\thome: a small flat\n"),
                  std::string::npos);
    }
    // A broken script writes nothing and says where.
    {
        std::ofstream edit(root / "assets/stories/Story2/Chapter1.txt", std::ios::app);
        // Mara is not in the cast, so the script has a mistake while the flowchart from the last
        // good build is still on disk. The run must return 1 and leave that flowchart alone.
        edit << "Mara: Who am I?\n";
    }
    std::ostringstream err3;
    EXPECT_EQ(StoryBuilder::run(options, out, err3), 1);
    EXPECT_NE(err3.str().find("assets/stories/Story2/Chapter1.txt:"), std::string::npos) << err3.str();
    EXPECT_EQ(readText(root / "assets/flowcharts/Story2/Chapter1.json"), first);
    // Without its pictures a story waits: nothing is written and that is said.
    options.artRoot = root.string();
    // Puts the good script back; with the broken line still in it the run would fail before it got
    // as far as waiting for pictures.
    fs::copy_file(fixtureRoot() + "/assets/stories/Story2/Chapter1.txt",
                  root / "assets/stories/Story2/Chapter1.txt", fs::copy_options::overwrite_existing);
    // The flowchart is removed first, because a file left from an earlier run would make the
    // exists() check below meaningless.
    fs::remove(root / "assets/flowcharts/Story2/Chapter1.json");
    std::ostringstream out4, err4;
    EXPECT_EQ(StoryBuilder::run(options, out4, err4), 0) << err4.str();
    EXPECT_NE(out4.str().find("Story2 waits for S2_BG_Cafe, S2_BG_Street, S2_Leo_Body, S2_Nina_Body, "
                              "S2_Okafor_Body, S2_Prop_Latte: not written"),
              std::string::npos)
        << out4.str();
    EXPECT_FALSE(fs::exists(root / "assets/flowcharts/Story2/Chapter1.json"));
    // ... and for the chapters not scripted yet, since its scene plays every chapter.
    options.artRoot = testing_support::TestEngine::sourceDir();
    // With the pictures found again and partial off, only the 29 chapters without a script are
    // left as a reason to wait.
    options.partial = false;
    std::ostringstream out5, err5;
    EXPECT_EQ(StoryBuilder::run(options, out5, err5), 0) << err5.str();
    EXPECT_NE(out5.str().find("Story2 waits for Chapter2.txt to Chapter30.txt: not written"),
              std::string::npos)
        << out5.str();
    EXPECT_FALSE(fs::exists(root / "assets/flowcharts/Story2/Chapter1.json"));
    fs::remove_all(root);
}

// Collects the full path of each object in a scene, with "/" between the names and none in front,
// as in "Stage/Spots3/P0". That is the form in which commands name their targets, so they can be
// looked up directly. The prefix brings its own trailing slash.
void objectPaths(const Json& objects, const std::string& prefix, std::set<std::string>& out) {
    for (auto& o : objects) {
        const std::string path = prefix + o["name"].get<std::string>();
        out.insert(path);
        if (o.contains("children")) objectPaths(o["children"], path + "/", out);
    }
}

// Every spot and side a chapter sends a figure to, for one to four on the stage, is in the scene.
TEST(StoryCompilerTest, TheGeneratedSceneHasEverySpotTheCommandsUse) {
    stories::FileSet files;
    Diagnostics d;
    const fs::path root = fixtureCopy("story-spots");
    ASSERT_TRUE(StoryBuilder::buildStory(root.string(), 2, files, d));
    fs::remove_all(root);
    std::set<std::string> paths;
    objectPaths(Json::parse(files["assets/scenes/Story2Scene.json"])["objects"], "", paths);
    // The stage grows from one to four figures and drops back to one, so each arrangement size is
    // used, and figures also leave.
    Compiled out =
        compile("chapter 1\nstage You\n> One.\n" + tr("Un.") + "stage Nina You\n> Two.\n" + tr("Deux.") +
                "stage Nina You Leo\n> Three.\n" + tr("Trois.") + "stage Nina You Leo Okafor\n> Four.\n" +
                tr("Quatre.") + "stage Okafor\n> One again.\n" + tr("Encore un.") + "end\n");
    ASSERT_TRUE(out.diagnostics.empty()) << out.errors();
    int moves = 0;
    for (auto& block : out.chapter.flowchart["blocks"])
        for (auto& c : block["commands"]) {
            for (const char* field : {"character", "character2", "character3", "character4"})
                if (c.contains(field)) {
                    // Commands differ in which of these fields they have, so only those present
                    // are looked up.
                    EXPECT_TRUE(paths.count(c[field].get<std::string>())) << c[field];
                }
            if (c["type"] != "MoveCharacterCommand") continue;
            ++moves;
            EXPECT_TRUE(paths.count(c["_toTransform"].get<std::string>())) << c["_toTransform"];
        }
    // Without this the test would pass if the compiler produced no moves at all and the loop had
    // nothing to look up.
    EXPECT_GT(moves, 10);
}

// A story scripted in part keeps its hand-written chapters: the scene plays them, and the table keeps
// their rows while the scripted chapter's rows are the script's.
TEST(StoryCompilerTest, HandWrittenChaptersOfAStoryScriptedInPartAreKept) {
    const fs::path root = fixtureCopy("story-mixed");
    fs::create_directories(root / "assets/flowcharts/Story2");
    // Chapters 2 to 30 exist only as flowcharts; chapter 1 is the one with a script. The number is
    // spliced between two raw strings, so chapter 2 gets the text key S2C2_01.
    for (int c = 2; c <= 30; ++c) {
        std::ofstream f(root / ("assets/flowcharts/Story2/Chapter" + std::to_string(c) + ".json"));
        f << R"({"version": 1, "blocks": [{"name": "New Block", "commands": [{"type": "Say", "storyText": "S2C)"
          << c << R"(_01"}]}]})";
    }
    fs::create_directories(root / "assets/localization");
    {
        std::ofstream f(root / "assets/localization/Story2.csv");
        // Three kinds of row: an old one of the scripted chapter 1, which must go; one of the
        // hand-written chapter 2, with commas inside quotes, which must come through with its
        // quoting; and one that belongs to no chapter, which must stay.
        f << "KEY,English,French,Italian,German,Spanish,Portuguese,Russian\n"
             "S2C1_099,Gone,Parti,Andato,Weg,Ido,Foi,Ушёл\n"
             "S2C2_01,\"Hello, you\",\"Salut, toi\",Ciao,Hallo,Hola,Olá,Привет\n"
             "S2_DressTitle,Dress,Robe,Abito,Kleid,Vestido,Vestido,Платье\n";
    }
    std::ostringstream out, err;
    stories::BuildOptions options;
    options.root = root.string();
    options.artRoot = testing_support::TestEngine::sourceDir();
    ASSERT_EQ(StoryBuilder::run(options, out, err), 0) << err.str();
    // The partial option is not set here, yet nothing waits: a hand-written flowchart fills the
    // place of a missing script.
    EXPECT_EQ(out.str().find("waits"), std::string::npos) << out.str();
    const std::string scene = readText(root / "assets/scenes/Story2Scene.json");
    EXPECT_NE(scene.find("\"flowcharts/Story2/Chapter1.json\""), std::string::npos);
    EXPECT_NE(scene.find("\"flowcharts/Story2/Chapter30.json\""), std::string::npos);
    const std::string table = readText(root / "assets/localization/Story2.csv");
    EXPECT_NE(table.find("S2C1_001,"), std::string::npos);
    EXPECT_EQ(table.find("S2C1_099"), std::string::npos) << "a scripted chapter's rows are the script's";
    EXPECT_NE(table.find("S2C2_01,\"Hello, you\",\"Salut, toi\",Ciao"), std::string::npos) << table;
    EXPECT_NE(table.find("S2_DressTitle,Dress,"), std::string::npos);
    // The hand-written chapter itself is left as it was.
    EXPECT_NE(readText(root / "assets/flowcharts/Story2/Chapter2.json").find("S2C2_01"), std::string::npos);
    // The build read the old table and wrote the new one over it. A check right after must find no
    // difference, so merging a table that was already merged changes nothing.
    options.check = true;
    EXPECT_EQ(StoryBuilder::run(options, out, err), 0) << err.str();
    fs::remove_all(root);
}

// The fixture's first chapter, compiled, played in story 2's scene: taps through the lines and picks the
// given option at each menu; returns the texts shown.
struct FixturePlay {
    story_test::StoryTestScene s;
    std::vector<std::string> shown;

    // With `chapter`, the fixture's first chapter is that script instead.
    explicit FixturePlay(const std::string& chapter = "") {
        stories::FileSet files;
        Diagnostics d;
        const fs::path root = fixtureCopy("story-play");
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the build reads it.
        if (!chapter.empty()) std::ofstream(root / "assets/stories/Story2/Chapter1.txt") << chapter;
        // The checks here are EXPECT and not ASSERT, because googletest's ASSERT macros return
        // from the function and cannot be used in a constructor.
        EXPECT_TRUE(StoryBuilder::buildStory(root.string(), 2, files, d))
            << (d.empty() ? "" : d.list()[0].text());
        fs::remove_all(root);
        // The chapter is stored under a path of its own, and the scene text is changed below to
        // point there, so the test does not play a Chapter1.json shipped under the same name.
        s.addFile("flowcharts/test/StoryFixture1.json", files["assets/flowcharts/Story2/Chapter1.json"]);
        // The generated scene, its first chapter read from the test's file.
        std::string scene = files["assets/scenes/Story2Scene.json"];
        const std::string generated = "flowcharts/Story2/Chapter1.json";
        EXPECT_NE(scene.find(generated), std::string::npos);
        // EXPECT_NE does not stop the constructor, and replace() throws when given npos, hence the
        // second test.
        if (scene.find(generated) != std::string::npos)
            scene.replace(scene.find(generated), generated.size(), "flowcharts/test/StoryFixture1.json");
        s.addScene("Story2Scene", scene);
        s.addScene("EndScene", R"({"objects": [{"name": "EndScreen"}]})");
        // Only the fixture's texts: the shipped story 2 uses the same keys.
        EXPECT_TRUE(
            localization::TextLocalization::LoadCSV({"Story2.csv", files["assets/localization/Story2.csv"]}));
        EXPECT_TRUE(localization::TextLocalization::SelectLanguage("English"));
        // The name that {$name} shows in story 2, so a greeting written with it reads "Noor! You
        // came."
        state::GameConstants::PlayerName.set(2, "Noor");
    }

    // Each step either picks an option or taps, then runs ten frames and notes the text on screen.
    // The numbers in choices are used up one per menu and go straight into the option's object
    // name, so 1 means Option1.
    void play(const std::vector<int>& choices) {
        // A save left by an earlier play could make the chapter resume in the middle.
        state::Prefs::deleteKey("Story2saveDataKey");
        s.startChapter(2, 1, 3);
        size_t next = 0;
        // The limit of 300 steps ends a play that hangs, so a test fails on its expectations and
        // does not run forever.
        for (int step = 0; step < 300 && s.game->activeSceneName() != "EndScene"; ++step) {
            flow::MenuDialog* menu = flow::MenuDialog::getMenuDialog();
            if (menu && menu->optionCount() > 0) {
                // With no choices left the play stops at the open menu, and the test can look at
                // the scene as it stands.
                if (next >= choices.size()) return;
                auto* option =
                    s.game->find("Canvas/MenuDialog/Option" + std::to_string(choices[next++]), true);
                s.game->dispatch([&] { option->getComponent<engine::Button>()->click(); });
            } else {
                s.tap();
            }
            s.frames(10);
            // A text that stays on screen over several steps is noted once; it is noted again if
            // another text came in between.
            if (shown.empty() || shown.back() != s.storyText()) shown.push_back(s.storyText());
        }
    }
    // Compares whole texts, so a line caught half written does not count as seen.
    bool saw(const std::string& text) const {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
};

TEST(StoryCompilerTest, ACompiledChapterPlaysToTheEndScreenAndItsPremiumOptionIsPriced) {
    struct Case {
        int coins;
        std::vector<int> choices;
        bool heart;  // the premium scene played
    };
    // The two plays take opposite options at both menus. With a price of 15, the premium way ends
    // with 100 - 15 = 85 coins and the other keeps all 100.
    for (const Case& c : {Case{100, {1, 2}, true}, Case{100, {2, 1}, false}}) {
        SCOPED_TRACE(std::to_string(c.choices[1]));
        FixturePlay p;
        state::StoreConstants::totalCoins.set(c.coins);
        state::StoreConstants::earnedCoins.set(c.coins);
        state::DynamicConstants::CoinsRequiredForDialgoue.set(15);
        // Cleared after the scene is built, so the check at the end sees only what the play itself
        // logged.
        engine::Log::clear();
        p.play(c.choices);
        EXPECT_EQ(p.s.game->activeSceneName(), "EndScene");
        EXPECT_TRUE(p.saw("Noor! You came.")) << ::testing::PrintToString(p.shown);
        EXPECT_EQ(p.saw("Is that a heart?"), c.heart);
        EXPECT_EQ(p.saw("He will be back tomorrow."), c.heart);
        EXPECT_EQ(p.saw("Not bad for a first day."), !c.heart);
        EXPECT_EQ(state::StoreConstants::totalCoins(), c.heart ? c.coins - 15 : c.coins);
        // Any error logged on the way fails the test, even when the chapter still reached the end
        // screen.
        for (auto& l : engine::Log::lines()) EXPECT_NE(l.level, engine::Log::Level::Error) << l.text;
    }
}

// `prop none` hides the prop the chapter showed; the next prop shows again.
TEST(StoryCompilerTest, PropNoneHidesTheStagePropInTheGeneratedScene) {
    FixturePlay p("chapter 1\nplace Cafe\nprop Latte\nstage Nina You\nNina: A latte.\n" + tr("Un latte.") +
                  "prop none\nNina: It is gone.\n" + tr("Il est parti.") + "prop Flowers\nNina: Flowers.\n" +
                  tr("Des fleurs.") + "end\n");
    p.s.startChapter(2, 1, 3);
    // Looks the prop up again on each call, so no pointer is held while frames run and commands
    // change the stage.
    auto prop = [&] {
        return p.s.game->find("Stage/CommonPropBG", true)->getComponent<engine::SpriteRenderer>();
    };
    ASSERT_NE(prop(), nullptr);
    // Steps by hand and not through play(), because the prop has to be looked at between the
    // lines.
    p.s.frames(60);  // the line is written
    EXPECT_EQ(p.s.storyText(), "A latte.");
    EXPECT_TRUE(prop()->enabled());
    p.s.tap();
    p.s.frames(60);
    EXPECT_EQ(p.s.storyText(), "It is gone.");
    EXPECT_FALSE(prop()->enabled());
    p.s.tap();
    p.s.frames(60);
    EXPECT_EQ(p.s.storyText(), "Flowers.");
    EXPECT_TRUE(prop()->enabled());
}

TEST(StoryCompilerTest, APremiumOptionWithoutCoinsOpensThePopupAndChargesNothing) {
    FixturePlay p;
    // Five coins against a price of 15, with the same choices that bought the premium scene in the
    // test above.
    state::StoreConstants::totalCoins.set(5);
    state::StoreConstants::earnedCoins.set(5);
    state::DynamicConstants::CoinsRequiredForDialgoue.set(15);
    p.play({1, 2});
    EXPECT_NE(p.s.game->activeSceneName(), "EndScene");
    auto* popup = p.s.game->find("Canvas/Parent/OutOfCoinsPopup", true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(p.saw("Is that a heart?"));
    // The heart scene did not play, and the balance is still the five coins set at the start.
    EXPECT_EQ(state::StoreConstants::totalCoins(), 5);
}

}  // namespace
