/*
 * Checks what the chapter title card writes into its text fields, and that the shipped names and
 * tips behind it are complete. TitleCard loads the selection screen and show() makes the card fill
 * itself in again. The story and chapter numbers come from GameConstants, so a test sets them
 * before calling show(); the language may change between loading and showing. The last test uses
 * no card and reads the chapter name list and the text table directly.
 */
#include "content/ChapterTextScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"
#include "state/GameConstants.h"
#include "tests/support/TestEngine.h"

namespace {
using content::ChapterTextScript;
using state::GameConstants;

// The title card of the shipped story selection screen, shown by a test.
struct TitleCard {
    // English is selected here, so a test for another language has to select it after constructing
    // the card. The scene check is an EXPECT because the fatal ASSERT macros cannot be used in a
    // constructor.
    explicit TitleCard(testing_support::TestEngine& t) : game(t) {
        localization::TextLocalization::Init();
        localization::TextLocalization::SelectLanguage("English");
        EXPECT_TRUE(t->loadSceneNow("ChapterSelectionScreen"));
        card = t->find("Canvas/ChapterTitleCard", true);
        script = card ? card->getComponent<ChapterTextScript>() : nullptr;
    }
    // The card fills itself in when it becomes active. Switching it off first makes the second
    // call a real change even if the card is already showing, so every show() draws a new tip.
    void show() {
        card->setActive(false);
        card->setActive(true);
    }
    std::string text(const std::string& child) {
        return card->find(child)->getComponent<engine::Text>()->text;
    }
    // The card and script pointers refer to objects of the engine's scene and are not owned. The
    // TestEngine is therefore declared before the TitleCard in each test, so that it is destroyed
    // after it.
    testing_support::TestEngine& game;
    engine::GameObject* card = nullptr;
    ChapterTextScript* script = nullptr;
};

TEST(ChapterTextScript, TheCardShowsTheChapterTheTitleTheChapterNameAndALocalizedTip) {
    testing_support::TestEngine t;
    GameConstants::currentStoryNumber.set(3);
    GameConstants::currentChapterNumber.set(2);
    TitleCard c(t);
    ASSERT_NE(c.script, nullptr);
    c.show();
    EXPECT_EQ(c.text("ChapterNumber"), "CHAPTER 2");
    EXPECT_EQ(c.text("StoryName"), "DOV EZIRAZ");
    EXPECT_EQ(c.text("ChapterName"), "\"WELCOME, GIFTED ONE\"") << "the name is shown as its JSON text";
    // The tip is random, so the expected key is built from the number the script drew: a 4 gives
    // "loading4story3".
    const std::string key = "loading" + std::to_string(c.script->randomLoadingInt) + "story3";
    EXPECT_EQ(c.card->find("LoadingTip")->getComponent<localization::TextLocalize>()->key, key);
    EXPECT_EQ(c.text("LoadingTip"), localization::TextLocalization::Get(key));
    // The comparison above would also hold if the lookup merely handed the key back, so the text
    // must differ from the key too.
    EXPECT_NE(c.text("LoadingTip"), key) << "the tip exists in the table";

    // Story 8 is titled with its article on the card.
    GameConstants::currentStoryNumber.set(8);
    GameConstants::currentChapterNumber.set(1);
    c.show();
    EXPECT_EQ(c.text("StoryName"), "THE RUZU ZU RIDE");
}

TEST(ChapterTextScript, TheChapterNameIsShownInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* number;
        const char* name;
    };
    for (Case k : {Case{"French", "CHAPITRE 2", "\"BIENVENUE, L'ÉLUE\""},
                   Case{"Russian", "ГЛАВА 2", "\"ДОБРО ПОЖАЛОВАТЬ, ОДАРЁННАЯ\""},
                   Case{"German", "KAPITEL 2", "\"WILLKOMMEN, BEGABTE\""}}) {
        SCOPED_TRACE(k.language);
        testing_support::TestEngine t;
        GameConstants::currentStoryNumber.set(3);
        GameConstants::currentChapterNumber.set(2);
        TitleCard c(t);
        // This has to follow the TitleCard, whose constructor selects English, and come before
        // show(), which picks up the language.
        localization::TextLocalization::SelectLanguage(k.language);
        c.show();
        EXPECT_EQ(c.text("ChapterNumber"), k.number);
        EXPECT_EQ(c.text("ChapterName"), k.name);
        EXPECT_EQ(c.text("StoryName"), "DOV EZIRAZ") << "story titles stay as they are";
    }
}

TEST(ChapterTextScript, AChapterOutsideTheStoryIsStoredAsChapterOne) {
    struct Case {
        int story, chapter;
    };
    // Two of the numbers lie beyond the last chapter of their story and two lie below 1, so both
    // ends of the range are covered.
    for (Case k : {Case{1, 31}, Case{7, 16}, Case{9, 0}, Case{13, -2}}) {
        SCOPED_TRACE(std::to_string(k.story) + "/" + std::to_string(k.chapter));
        testing_support::TestEngine t;
        GameConstants::currentStoryNumber.set(k.story);
        GameConstants::currentChapterNumber.set(k.chapter);
        TitleCard c(t);
        c.show();
        // The stored number itself is corrected, not just the text on the card, so whatever reads
        // it later gets chapter 1 as well.
        EXPECT_EQ(GameConstants::currentChapterNumber(), 1);
        EXPECT_EQ(c.text("ChapterNumber"), "CHAPTER 1");
    }
    // The last chapter of a story is a chapter of it.
    testing_support::TestEngine t;
    GameConstants::currentStoryNumber.set(9);
    GameConstants::currentChapterNumber.set(52);
    TitleCard c(t);
    c.show();
    EXPECT_EQ(c.text("ChapterNumber"), "CHAPTER 52");
    EXPECT_EQ(c.text("ChapterName"), "\"LOVE, DECODED\"");
}

TEST(ChapterTextScript, StoriesWithSixTipsDrawOneToSixAndTheOthersOneToFive) {
    testing_support::TestEngine t;
    TitleCard c(t);
    for (int story = 1; story <= 14; ++story) {
        SCOPED_TRACE(story);
        GameConstants::currentStoryNumber.set(story);
        GameConstants::currentChapterNumber.set(1);
        std::set<int> drawn;
        // If six tips are equally likely, the chance that 200 draws miss one of them is about 6 *
        // (5/6)^200, or roughly 1 in 10^15, so a random failure is not a concern.
        for (int i = 0; i < 200; ++i) {
            c.show();
            drawn.insert(c.script->randomLoadingInt);
        }
        // The stories with six tips are written out here instead of being taken from
        // loadingTipCount, so that function and the draws are both checked against an independent
        // list.
        const int tips = (story == 6 || story == 8 || story == 10 || story == 13) ? 6 : 5;
        EXPECT_EQ(ChapterTextScript::loadingTipCount(story), tips);
        std::set<int> all;
        for (int k = 1; k <= tips; ++k) all.insert(k);
        // Comparing whole sets catches a tip that is never drawn as well as a number outside the
        // range, such as 0 or 7.
        EXPECT_EQ(drawn, all);
    }
}

TEST(ChapterTextScript, ABrokenChapterNameListLeavesTheNameEmptyAndShowsTheRest) {
    testing_support::TestEngine t;
    GameConstants::currentStoryNumber.set(4);
    GameConstants::currentChapterNumber.set(3);
    TitleCard c(t);
    // The texts stand for no JSON at all, an array instead of an object, a story entry that is no
    // list, a list too short for chapter 3, and a story without an entry.
    for (const char* text : {"not json", "[1, 2]", "{\"Story4\": 7}", "{\"Story4\": [\"Only one\"]}", "{}"}) {
        SCOPED_TRACE(text);
        c.script->json_chapters_string = text;
        // With exceptions switched off, a parse error yields a discarded value instead of a throw.
        // That value and the array are both replaced by an empty object, so the first two texts
        // reach the card in the same form as the last one.
        c.script->dynamicchapters = nlohmann::json::parse(text, nullptr, false);
        if (c.script->dynamicchapters.is_discarded() || !c.script->dynamicchapters.is_object())
            c.script->dynamicchapters = nlohmann::json::object();
        c.show();
        EXPECT_EQ(c.text("ChapterName"), "");
        EXPECT_EQ(c.text("ChapterNumber"), "CHAPTER 3");
    }
}

// The shipped content the card reads: a name for every chapter of every story and every tip in every
// language.
TEST(ChapterTextContent, EveryChapterHasANameAndEveryTipIsTranslated) {
    testing_support::TestEngine t;
    auto text = engine::Resources::loadText("ChapterNames");
    ASSERT_TRUE(text);
    auto names = nlohmann::json::parse(*text);
    ASSERT_TRUE(names.is_object());
    EXPECT_EQ(names.size(), 14u);
    localization::TextLocalization::Init();
    for (int story = 1; story <= 14; ++story) {
        SCOPED_TRACE(story);
        const auto& list = names.at("Story" + std::to_string(story));
        ASSERT_EQ(list.size(), static_cast<size_t>(GameConstants::totalChaptersInStory(story)));
        std::set<std::string> distinct;
        for (const auto& name : list) {
            ASSERT_TRUE(name.is_string());
            EXPECT_FALSE(name.get<std::string>().empty());
            distinct.insert(name.get<std::string>());
        }
        // The set drops repeated names, so the sizes agree only when all names of the story
        // differ.
        EXPECT_EQ(distinct.size(), list.size()) << "no chapter name repeats within a story";
        for (int k = 1; k <= ChapterTextScript::loadingTipCount(story); ++k) {
            const std::string key = "loading" + std::to_string(k) + "story" + std::to_string(story);
            // GetAll gives null for an unknown key and otherwise one text per language, seven in
            // all. An untranslated tip would show up as an empty string in that list.
            const auto* texts = localization::TextLocalization::GetAll(key);
            ASSERT_NE(texts, nullptr) << key;
            ASSERT_EQ(texts->size(), 7u) << key;
            for (const auto& s : *texts) EXPECT_FALSE(s.empty()) << key;
        }
    }
}

}  // namespace
