// The CSV files that ship with the game: every key has a text in every language, and the keys that the
// screens and the title card look up exist.
#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalizationFiles.h"
#include "tests/support/TestEngine.h"

namespace {

using localization::TextLocalization;

// The order here need not be the order of the columns, so comparisons with the table sort both
// lists or use only the size.
const std::vector<std::string> kLanguages = {"English", "French",     "Italian", "German",
                                             "Spanish", "Portuguese", "Russian"};

// Loads the real files for each test. The log is cleared after the engine has started and before
// Init, so the lines read later come from loading.
class ShippedLocalization : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        TextLocalization::Init();
    }
    testing_support::TestEngine engine_;
};

TEST_F(ShippedLocalization, LoadsEveryListedFileWithoutComplaint) {
    auto files = localization::TextLocalizationFiles::load();
    ASSERT_TRUE(files.has_value());
    EXPECT_GE(files->files.size(), 1u);
    // This counts the names in the list, not the files that loaded well, so the log is checked
    // too.
    EXPECT_EQ(TextLocalization::nbLocaFiles(), static_cast<int>(files->files.size()));
    // Duplicate keys, surplus texts and skipped files are logged above Info, so a single such line
    // fails the test.
    for (const auto& line : engine::Log::lines())
        EXPECT_EQ(line.level, engine::Log::Level::Info) << line.text;
    for (const auto& name : files->files)
        EXPECT_TRUE(localization::TextLocalizationFiles::read(name)) << name;
}

TEST_F(ShippedLocalization, HasTheSevenLanguages) {
    // A copy is sorted, which leaves the column order of the table alone.
    std::vector<std::string> languages = TextLocalization::AvailableLanguages();
    std::sort(languages.begin(), languages.end());
    std::vector<std::string> expected = kLanguages;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(languages, expected);
    for (const auto& language : kLanguages)
        EXPECT_TRUE(TextLocalization::SelectLanguage(language)) << language;
}

TEST_F(ShippedLocalization, EveryKeyHasATextInEveryLanguage) {
    const size_t count = TextLocalization::AvailableLanguages().size();
    ASSERT_EQ(count, kLanguages.size());
    // Guards against a nearly empty table, for which the loop below would pass without checking
    // much.
    ASSERT_GT(TextLocalization::Keys().size(), 100u);
    for (const auto& key : TextLocalization::Keys()) {
        const auto* texts = TextLocalization::GetAll(key);
        ASSERT_NE(texts, nullptr);
        // A record with too few fields keeps a shorter list, so the size must match before the
        // texts are indexed by language.
        ASSERT_EQ(texts->size(), count) << key;
        for (size_t i = 0; i < count; ++i) {
            const std::string& t = (*texts)[i];
            EXPECT_FALSE(t.empty()) << key << " in " << TextLocalization::AvailableLanguages()[i];
            // A text that starts properly gives 0, while " Hi" gives 1. A text of spaces only
            // gives npos and fails as well.
            EXPECT_EQ(t.find_first_not_of(" "), 0u) << key << ": leading space";
            EXPECT_NE(t.back(), ' ') << key << ": trailing space";
        }
    }
}

// Keys of the story texts of stories 4 to 14 ("S4C1_001", "S12_Mia").
bool storyWithoutGerman(const std::string& key) {
    // The cast is needed because bytes of non-ASCII characters can be negative as char, which
    // isdigit does not accept.
    if (key.size() < 3 || key[0] != 'S' || !std::isdigit(static_cast<unsigned char>(key[1]))) return false;
    // Moves past the digits after the S. For "S12_Mia" it stops at 3, finds '_' there and reads
    // "12", so the result is true. "S4C1_001" gives 4 and is true, "S3C1_001" gives 3 and is
    // false, and "S12" fails because nothing follows the number.
    size_t end = 1;
    while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end]))) ++end;
    if (end == key.size() || (key[end] != 'C' && key[end] != '_')) return false;
    // At least one digit is certain here, since the first check has already looked at key[1].
    int story = std::stoi(key.substr(1, end - 1));
    return story >= 4 && story <= 14;
}

TEST_F(ShippedLocalization, TranslationsDifferFromEnglish) {
    // Catches a column pasted twice: most texts of every other language differ from the English ones.
    const auto& languages = TextLocalization::AvailableLanguages();
    size_t english = std::find(languages.begin(), languages.end(), "English") - languages.begin();
    for (size_t lang = 0; lang < languages.size(); ++lang) {
        if (lang == english) continue;
        // Counted anew for each language, so that one good column cannot hide a bad one.
        size_t same = 0, total = 0;
        for (const auto& key : TextLocalization::Keys()) {
            // German is not offered inside stories 4 to 14: their German column repeats the English.
            if (languages[lang] == "German" && storyWithoutGerman(key)) continue;
            const auto& texts = *TextLocalization::GetAll(key);
            ++total;
            if (texts[lang] == texts[english]) ++same;
        }
        // Fewer than a quarter of the counted texts may equal the English: of 400 keys, 99 equal
        // ones pass and 100 fail. With no keys counted the test fails too, as 0 is not less than
        // 0.
        EXPECT_LT(same * 4, total) << languages[lang] << " repeats English in " << same << " of " << total;
    }
}

std::vector<std::string> requiredKeys() {
    std::vector<std::string> keys = {"congratulations", "youbeenawarded", "coins", "choose", "girl", "boy"};
    // Title card tips: six for stories 6, 8, 10 and 13, five for the others.
    for (int story = 1; story <= 14; ++story) {
        // Story 6 therefore needs "loading1story6" to "loading6story6", while story 7 stops at
        // "loading5story7".
        int tips = (story == 6 || story == 8 || story == 10 || story == 13) ? 6 : 5;
        for (int k = 1; k <= tips; ++k)
            keys.push_back("loading" + std::to_string(k) + "story" + std::to_string(story));
    }
    for (int i = 1; i <= 10; ++i) keys.push_back("LOADING_TIP_" + std::to_string(i));
    // Hidden-object levels: briefing and title.
    for (int level = 1; level <= 24; ++level) {
        // Level 7, for example, needs "hiddentext7" for its briefing and the bare number "7" for
        // its title.
        keys.push_back("hiddentext" + std::to_string(level));
        keys.push_back(std::to_string(level));
    }
    return keys;
}

TEST_F(ShippedLocalization, HasTheKeysTheGameLooksUp) {
    // Each key is checked without stopping, so one run lists every key that is absent.
    for (const auto& key : requiredKeys()) EXPECT_TRUE(TextLocalization::Exists(key)) << key;
}

TEST_F(ShippedLocalization, SpecifiedEnglishTipsAreKept) {
    // Without a selected language Get would return the keys themselves.
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(TextLocalization::Get("loading1story1"), "Deruz Eriv Edar only gets better...hang on!");
    EXPECT_EQ(TextLocalization::Get("loading2story1"), "BFFs make it worth the wait, isn't it?");
    // The comparison is byte for byte, so the curly apostrophe here and the one-character ellipsis
    // below must stay as they are in the CSV.
    EXPECT_EQ(TextLocalization::Get("loading2story3"), "A few more seconds and we’ll be at Mc Grants!");
    EXPECT_EQ(TextLocalization::Get("loading5story4"), "Almost there… for more gossip at Vedozore Zidu!");
}

TEST_F(ShippedLocalization, RewardMessagePieces) {
    struct Case {
        std::string language, congratulations, awarded, coins;
    };
    for (const Case& c : {Case{"English", "Congratulations!", "You've been awarded", "coins"},
                          Case{"German", "Glückwunsch!", "Du erhältst", "Münzen"},
                          Case{"Russian", "Поздравляем!", "Вы получили", "монет"}}) {
        // Stops here if the language is not a column, since the lookups below would then only
        // return their keys.
        ASSERT_TRUE(TextLocalization::SelectLanguage(c.language));
        EXPECT_EQ(TextLocalization::Get("congratulations"), c.congratulations);
        EXPECT_EQ(TextLocalization::Get("youbeenawarded"), c.awarded);
        EXPECT_EQ(TextLocalization::Get("coins"), c.coins);
    }
}

}  // namespace
