/*
 * Checks the content of story 2 in three steps: the translation of its texts, the structure of its
 * chapter flowcharts with the levels that refer to them, and a play-through of the chapters. The
 * first two tests read the JSON files directly from the assets folder. The third runs the chapters
 * through playChapter(), which taps, picks options and clicks the dress screen until the ending
 * scene is active. Each test creates its engine or test scene first and sets up the localization
 * after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "flow/MenuDialog.h"
#include "flow/SayDialog.h"
#include "localization/TextLocalization.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/PauseFlags.h"
#include "tests/story/StoryTestScene.h"

namespace {
using localization::TextLocalization;
using nlohmann::json;
using state::GameConstants;
using story_test::StoryTestScene;

// Both the chapter files and the levels of the scene are counted against this number; chapter
// files are numbered from 1.
constexpr int kChapters = 30;

// Parsing runs without exceptions: a missing file reads as empty text, and like malformed JSON it
// gives a discarded value. Callers can test for that with is_discarded().
json readAsset(const std::string& relative) {
    std::ifstream in(testing_support::TestEngine::assetsDir() + "/" + relative);
    std::ostringstream os;
    os << in.rdbuf();
    return json::parse(os.str(), nullptr, false);
}

json chapter(int c) { return readAsset("flowcharts/Story2/Chapter" + std::to_string(c) + ".json"); }

// Collects the variables of a text in the form {$...}. As a set it ignores order and repetition,
// so a translation may move {$name} or use it twice and still match.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex var(R"(\{\$[^}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), var); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Every text of the story's content that is shown to the player: speech lines, menu options and
// character names.
std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (int c = 1; c <= kChapters; ++c) {
        const json flowchart = chapter(c);  // kept alive for the loop: a temporary would die first
        for (auto& block : flowchart["blocks"])
            for (auto& command : block["commands"]) {
                // The flowchart is const, where operator[] needs the key to exist, so each command
                // must have a "type", each Say a "storyText" and each Menu a "text".
                if (command["type"] == "Say") out.push_back(command["storyText"]);
                if (command["type"] == "Menu") out.push_back(command["text"]);
            }
    }
    // A character's name is taken from the first component of its object, so that component has to
    // be the one with nameText.
    json scene = readAsset("scenes/Story2Scene.json");
    for (auto& root : scene["objects"])
        if (root["name"] == "Characters")
            for (auto& character : root["children"]) out.push_back(character["components"][0]["nameText"]);
    return out;
}

TEST(Story2ContentTest, EveryTextOfTheStoryIsTranslatedIntoTheSevenLanguages) {
    testing_support::TestEngine game;
    TextLocalization::Init();
    // The texts of a key are in the same order as this list of languages, which lets one index
    // serve both.
    const size_t languages = TextLocalization::AvailableLanguages().size();
    ASSERT_EQ(languages, 7u);
    const std::set<std::string> names = {"Leo", "Nina", "Mr. Okafor"};
    for (const std::string& text : shownTexts()) {
        if (names.count(text)) continue;  // invented names stay as they are
        // A missing key ends the test at once, since there is nothing to compare, while an empty
        // or mismatched translation is only noted and the loop goes on.
        const auto* texts = TextLocalization::GetAll(text);
        ASSERT_NE(texts, nullptr) << "\"" << text << "\" is not a key of the localization table";
        ASSERT_EQ(texts->size(), languages) << text;
        for (size_t i = 0; i < languages; ++i) {
            EXPECT_FALSE((*texts)[i].empty()) << text << " in " << TextLocalization::AvailableLanguages()[i];
            // The text at index 0 is the English one and serves as the reference for the others.
            EXPECT_EQ(placeholders((*texts)[i]), placeholders((*texts)[0]))
                << text << " in " << TextLocalization::AvailableLanguages()[i]
                << " names other variables than the English text";
        }
    }
}

TEST(Story2ContentTest, EachChapterBeginsAtTheStartOfItsNewBlockAndTheFirstThreeAreRealChapters) {
    testing_support::TestEngine game;
    TextLocalization::Init();
    // The name count further down searches translated text, so a language has to be selected
    // first.
    ASSERT_TRUE(TextLocalization::SelectLanguage("English"));
    json scene = readAsset("scenes/Story2Scene.json");
    ASSERT_FALSE(scene.is_discarded());
    // Points into the scene value above, which must stay alive and unchanged as long as this is
    // used.
    const json* levels = nullptr;
    for (auto& root : scene["objects"])
        if (root["name"] == "Canvas")
            for (auto& child : root["children"])
                if (child["name"] == "Levels") levels = &child;
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ((*levels)["children"].size(), static_cast<size_t>(kChapters));
    for (int c = 1; c <= kChapters; ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        // Levels are matched by their place in the list: chapter 1 is the child at index 0.
        const json& level = (*levels)["children"][static_cast<size_t>(c - 1)];
        EXPECT_EQ(level["name"], "Level" + std::to_string(c));
        // Stays empty if the level has no child "S1", and the comparison below then fails.
        std::string file;
        for (auto& child : level["children"])
            if (child["name"] == "S1") file = child["components"][0]["file"];
        EXPECT_EQ(file, "flowcharts/Story2/Chapter" + std::to_string(c) + ".json");

        json f = chapter(c);
        ASSERT_FALSE(f.is_discarded());
        const json& first = f["blocks"][0];
        EXPECT_EQ(first["name"], "New Block");
        EXPECT_EQ(first["commands"][0]["type"], "SavePoint");
        EXPECT_EQ(first["commands"][0].value("isStartPoint", false), true);
        int startPoints = 0, savePoints = 0, menus = 0, endScreens = 0, nameLines = 0;
        for (auto& block : f["blocks"])
            for (auto& command : block["commands"]) {
                if (command["type"] == "SavePoint") {
                    ++savePoints;
                    // A save point without the field counts as false and adds nothing.
                    startPoints += command.value("isStartPoint", false);
                }
                menus += command["type"] == "Menu";
                // A hidden-object chapter hands over to its round instead of the end screen.
                endScreens += command["type"] == "LoadScene" &&
                              command["sceneName"] ==
                                  (GameConstants::hiddenObjectLevel(2, c) ? "HiddenObjectScene" : "EndScene");
                // The flowchart holds a key and not the words themselves, so the text is looked up
                // before it is searched for the heroine's name.
                if (command.contains("storyText"))
                    nameLines +=
                        TextLocalization::Get(command["storyText"]).find("{$name}") != std::string::npos;
            }
        // The first command is already known to be a start point, so a count of one rules out a
        // second one anywhere else in the chapter.
        EXPECT_EQ(startPoints, 1);
        // At least one and not exactly one, as separate branches may each load the ending scene.
        EXPECT_GE(endScreens, 1);
        if (c <= 3) {
            EXPECT_GE(menus, 2) << "a real chapter offers a choice";
            EXPECT_GE(savePoints, 2) << "a real chapter can be resumed past its start";
            EXPECT_GE(nameLines, 1) << "a real chapter names the heroine";
            EXPECT_GT(f["variables"].size(), 3u) << "a real chapter keeps a variable of its own";
        }
    }
}

// Plays one chapter of the shipped story 2 to its end: taps through the lines and picks option `choice`
// (1 or 2) at every menu; on a dress screen the first pass takes the left outfit and the second skips.
// The player has coins enough for every paid option. Returns the lines shown; fails the test when the end
// screen (the hidden-object round of a hidden-object chapter) is not reached.
std::vector<std::string> playChapter(StoryTestScene& s, int c, int choice) {
    std::vector<std::string> shown;
    const std::string ending = GameConstants::hiddenObjectLevel(2, c) ? "HiddenObjectScene" : "EndScene";
    state::Prefs::deleteKey("Story2saveDataKey");  // as the end screen does after each chapter
    s.startChapter(2, c, 3);
    // The coins are set again for each chapter, so what an earlier chapter spent cannot make a
    // paid option fail later on.
    state::StoreConstants::totalCoins.set(500);
    state::StoreConstants::earnedCoins.set(500);
    // The limit ends a chapter that goes in circles or gets stuck; the check after the loop then
    // reports it.
    for (int step = 0; step < 400 && s.game->activeSceneName() != ending; ++step) {
        flow::MenuDialog* menu = flow::MenuDialog::getMenuDialog();
        // A dress screen or an open menu needs a click on one of its buttons, so both are looked
        // for before the plain tap that moves a line on.
        if (story::PauseFlags::isDressScreenOn) {
            const std::string panel = "Canvas/DressScreen/Panel/";
            auto* button = s.game->find(panel + (choice == 2 ? "SkipButton" : "LeftBuy"), true);
            // If the wanted button is not active, LeftWear is clicked instead, so that the dress
            // screen can still be left.
            if (!button->activeInHierarchy()) button = s.game->find(panel + "LeftWear", true);
            bool clicked = false;
            // The flag is captured by reference and read straight after, which relies on
            // dispatch() running the function before it returns.
            s.game->dispatch([&] { clicked = button->getComponent<engine::Button>()->click(); });
            EXPECT_TRUE(clicked);
        } else if (menu && menu->optionCount() > 0) {
            auto* option = s.game->find("Canvas/MenuDialog/Option" + std::to_string(choice), true);
            bool clicked = false;
            s.game->dispatch([&] { clicked = option->getComponent<engine::Button>()->click(); });
            EXPECT_TRUE(clicked);
        } else {
            s.tap();
        }
        s.frames(4);
        // Only a repetition directly after itself is dropped, because one line can stay on screen
        // for several steps.
        if (shown.empty() || shown.back() != s.storyText()) shown.push_back(s.storyText());
    }
    EXPECT_EQ(s.game->activeSceneName(), ending) << "chapter " << c << " did not reach " << ending;
    return shown;
}

TEST(Story2ContentTest, EveryChapterPlaysThroughEitherChoiceToTheEndScreen) {
    for (int choice : {1, 2}) {
        StoryTestScene s;
        // The two ending scenes are bare objects: playChapter() only needs their names to become
        // active, not the real end screen or round.
        s.addScene("EndScene", R"({"objects": [{"name": "EndScreen"}]})");
        s.addScene("HiddenObjectScene", R"({"objects": [{"name": "Round"}]})");
        TextLocalization::Init();
        ASSERT_TRUE(TextLocalization::SelectLanguage("English"));
        // Gives {$name} a value, which the check for leftover "{$" in the lines depends on.
        GameConstants::PlayerName.set(2, "Noor");
        GameConstants::SelectedCharacter.set(2, 1);
        // Chapters 4 on offer no choice: one pass covers them.
        for (int c = 1; c <= (choice == 1 ? kChapters : 3); ++c) {
            SCOPED_TRACE("chapter " + std::to_string(c) + ", option " + std::to_string(choice));
            // Cleared for each chapter, so that the scene load and the errors looked for below
            // belong to this chapter alone.
            engine::Log::clear();
            auto shown = playChapter(s, c, choice);
            EXPECT_GE(shown.size(), 1u);
            for (auto& line : shown) {
                EXPECT_EQ(line.find("{$"), std::string::npos) << line;
                // With a start position of 0, rfind() returns 0 only if the line begins with
                // "S2C", the mark of a key that was shown untranslated.
                EXPECT_NE(line.rfind("S2C", 0), 0u) << "a key shown as text: " << line;
            }
            EXPECT_TRUE(engine::Log::contains(GameConstants::hiddenObjectLevel(2, c)
                                                  ? "load scene HiddenObjectScene"
                                                  : "load scene EndScene"));
            // One entry of level Error is enough to fail the chapter, even when it reached its
            // ending.
            for (auto& l : engine::Log::lines()) EXPECT_NE(l.level, engine::Log::Level::Error) << l.text;
        }
    }
}

}  // namespace
