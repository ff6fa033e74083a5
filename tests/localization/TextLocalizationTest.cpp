/*
 * Checks the localization table on its whole way from CSV text to the string shown: parsing and
 * merging files, choosing a language column, looking up keys, raising the change event and reading
 * the list of files. The table, its language and its listeners are global, so the tests rely on a
 * new TestEngine to start from an empty table. Parser tests hand CSV text straight to LoadCSV,
 * while the tests of the file list write files into a temporary folder and go through Init or
 * Reload. The first file loaded fixes the languages that later files must have. A lookup needs a
 * selected language, otherwise the key comes back as its own text.
 */
#include "localization/TextLocalization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Invoker.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using localization::TextFile;
using localization::TextLocalization;

// Looks for one line of exactly this level that contains all the fragments. Fragments spread over
// two lines do not count, so a match proves that the reason, the file name and the line number
// were reported together.
bool logged(engine::Log::Level level, const std::vector<std::string>& fragments) {
    for (const auto& line : engine::Log::lines()) {
        if (line.level != level) continue;
        bool all = true;
        for (const auto& f : fragments) all = all && line.text.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// The engine is a member and so exists before SetUp runs. Clearing the log there removes whatever
// was logged during its start.
class TextLocalizationTest : public testing::Test {
  protected:
    void SetUp() override { engine::Log::clear(); }
    testing_support::TestEngine engine_;
};

// --- lookups -------------------------------------------------------------------------------------------

struct LookupCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // The whole text of a CSV file, header line included.
    std::string csv;
    std::string language;
    std::string key;
    std::string expected;
};

// The same fixture also serves plain TEST_F tests, so the parameter is added here through
// WithParamInterface.
class TextLocalizationLookup : public TextLocalizationTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(TextLocalizationLookup, GetsTextOrKey) {
    const LookupCase& c = GetParam();
    ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", c.csv}));
    // The result is not checked, because some cases select a language on purpose that is not a
    // column, such as "German" or "french".
    TextLocalization::SelectLanguage(c.language);
    EXPECT_EQ(TextLocalization::Get(c.key), c.expected);
}

const std::string kBasic = "KEY,English,French\nk,e,f\n";

// The cases draw a line between an empty text and an absent one. "k,,f" has an empty English text,
// which is returned as it is, while "k,e," and "k,e" both leave French without a text, so the key
// is shown. In quoted fields a comma is kept and a doubled quote becomes one quote. A backslash
// followed by n in the CSV turns into a line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLocalizationLookup,
    testing::Values(
        LookupCase{"English", kBasic, "English", "k", "e"}, LookupCase{"French", kBasic, "French", "k", "f"},
        LookupCase{"LanguageNotAColumnGivesKey", kBasic, "German", "k", "k"},
        LookupCase{"LanguageNameIsCaseSensitive", kBasic, "french", "k", "k"},
        LookupCase{"UnknownKeyGivesKey", kBasic, "French", "missing", "missing"},
        LookupCase{"QuotedCommaThenNextField", "KEY,English,French\nk,\"Hi, you\",Salut\n", "French", "k",
                   "Salut"},
        LookupCase{"QuotedCommaKept", "KEY,English,French\nk,\"Hi, you\",Salut\n", "English", "k", "Hi, you"},
        LookupCase{"DoubledQuoteInLastColumn", "KEY,English,French\nk,a,\"« \"\"x\"\" »\"\n", "French", "k",
                   "« \"x\" »"},
        LookupCase{"BackslashNShownOnTwoLines", "KEY,English,French\nk,one\\ntwo,f\n", "English", "k",
                   "one\ntwo"},
        LookupCase{"TrailingCommaLeavesOneText", "KEY,English,French\nk,e,\n", "French", "k", "k"},
        LookupCase{"TrailingCommaFirstTextKept", "KEY,English,French\nk,e,\n", "English", "k", "e"},
        LookupCase{"ShortRecordFallsBackToKey", "KEY,English,French\nk,e\n", "French", "k", "k"},
        LookupCase{"EmptyTextIsReturned", "KEY,English,French\nk,,f\n", "English", "k", ""},
        LookupCase{"ColumnOrderIsFree", "KEY,Russian,English\nk,р,e\n", "Russian", "k", "р"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(TextLocalizationTest, NoLanguageSelectedGivesKey) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", kBasic}));
    // The index is -1 as long as no column is selected, and the name of the language is then
    // empty.
    EXPECT_EQ(TextLocalization::currentLanguageIndex(), -1);
    EXPECT_EQ(TextLocalization::Get("k"), "k");
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "");
}

TEST_F(TextLocalizationTest, AMissingKeyShowsItselfAndIsLoggedOnce) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", "KEY,English,French\nhello,Hello,Bonjour\n"}));
    ASSERT_TRUE(TextLocalization::SelectLanguage("French"));
    EXPECT_EQ(TextLocalization::Get("hello"), "Bonjour");
    EXPECT_EQ(TextLocalization::Get("S9C1_404"), "S9C1_404");
    EXPECT_EQ(TextLocalization::Get("S9C1_404"), "S9C1_404");
    // Lines of every level are counted, so the second lookup may not log the key in some other way
    // either.
    int reports = 0;
    for (const auto& line : engine::Log::lines())
        if (line.text.find("S9C1_404") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(logged(engine::Log::Level::Warning, {"no text for the key", "S9C1_404", "French"}));
}

TEST_F(TextLocalizationTest, SelectLanguageReportsWhetherTheNameIsAColumn) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", kBasic}));
    EXPECT_TRUE(TextLocalization::SelectLanguage("French"));
    // Indexes count the language columns only, from zero: English is 0 and French is 1, and KEY is
    // not counted.
    EXPECT_EQ(TextLocalization::currentLanguageIndex(), 1);
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "French");
    EXPECT_FALSE(TextLocalization::SelectLanguage("Japanese"));
    // A failed selection does not keep French: it clears the selection, so lookups return keys
    // again.
    EXPECT_EQ(TextLocalization::currentLanguageIndex(), -1);
    EXPECT_EQ(TextLocalization::Get("k"), "k");
}

TEST_F(TextLocalizationTest, TableQueries) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", "KEY,English,French\nb,e2,f2\na,e1\n"}));
    EXPECT_TRUE(TextLocalization::Exists("a"));
    EXPECT_FALSE(TextLocalization::Exists("c"));
    ASSERT_NE(TextLocalization::GetAll("b"), nullptr);
    EXPECT_EQ(*TextLocalization::GetAll("b"), (std::vector<std::string>{"e2", "f2"}));
    // The short record "a,e1" is stored with its single text and is not filled up, so callers must
    // check the size before they index by language.
    EXPECT_EQ(*TextLocalization::GetAll("a"), (std::vector<std::string>{"e1"}));
    EXPECT_EQ(TextLocalization::GetAll("c"), nullptr);
    // The keys come back sorted, although "b" stands before "a" in the file. The languages below
    // keep the order of the columns.
    EXPECT_EQ(TextLocalization::Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(TextLocalization::AvailableLanguages(), (std::vector<std::string>{"English", "French"}));
}

// --- files that are skipped ----------------------------------------------------------------------------

struct SkipCase {
    const char* name;
    std::string csv;
    // The level is part of the expectation: the same words logged at another level do not count.
    engine::Log::Level level;
    std::vector<std::string> logFragments;
};

class TextLocalizationSkip : public TextLocalizationTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(TextLocalizationSkip, SkipsFileWithReasonAndKeepsTheRest) {
    const SkipCase& c = GetParam();
    // The first file sets the number of languages to two, which is the number that the case with
    // three columns is measured against.
    ASSERT_TRUE(TextLocalization::LoadCSV({"first.csv", "KEY,English,French\nkeep,e,f\n"}));
    EXPECT_FALSE(TextLocalization::LoadCSV({"bad.csv", c.csv}));
    EXPECT_TRUE(logged(c.level, c.logFragments)) << "log lacks the reason";
    // Nothing of the skipped file is in the table; what was loaded before stays.
    EXPECT_FALSE(TextLocalization::Exists("k"));
    EXPECT_FALSE(TextLocalization::Exists("k2"));
    TextLocalization::SelectLanguage("French");
    EXPECT_EQ(TextLocalization::Get("keep"), "f");
    EXPECT_EQ(TextLocalization::AvailableLanguages(), (std::vector<std::string>{"English", "French"}));
    // A good file after the bad one still loads.
    EXPECT_TRUE(TextLocalization::LoadCSV({"third.csv", "KEY,English,French\nlater,e,f3\n"}));
    // French is still selected here, so neither the skipped file nor the new one has cleared the
    // selection.
    EXPECT_EQ(TextLocalization::Get("later"), "f3");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLocalizationSkip,
    testing::Values(
        SkipCase{
            "MissingKeyHeader",
            "Key,English,French\nk,e,f\n",
            engine::Log::Level::Warning,
            {"Invalid localization CSV file. The first value is expected to be 'KEY', followed by language "
             "columns.\nInstead found 'Key'",
             "bad.csv"}},
        SkipCase{"WrongLanguageCount",
                 "KEY,English,French,German\nk,e,f,g\n",
                 engine::Log::Level::Error,
                 {"Localization file bad.csv does not have the correct amount of languages, expected 2 but "
                  "got 3"}},
        SkipCase{"HeaderWithoutLanguages",
                 "KEY\nk\n",
                 engine::Log::Level::Warning,
                 {"bad.csv", "no language columns"}},
        SkipCase{"EmptyFile", "", engine::Log::Level::Warning, {"bad.csv", "no language columns"}},
        SkipCase{"NotUtf8",
                 "KEY,English,French\nk,e,f\nk2,caf\xE9,caf\xE9\n",
                 engine::Log::Level::Error,
                 {"bad.csv", "not valid UTF-8", "line 3"}},
        SkipCase{"UnclosedQuote",
                 "KEY,English,French\nk,e,f\n\nk2,\"open,f\n",
                 engine::Log::Level::Error,
                 {"bad.csv", "never closed", "line 4"}},
        SkipCase{"StrayQuote",
                 "KEY,English,French\nk,\"a\"b,f\n",
                 engine::Log::Level::Error,
                 {"bad.csv", "closing quote", "line 2"}}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// A repeated key does not make the file fail: both loads return true and "other", which follows
// the repeated key, is still added. The log names the file and line of the repetition, not the
// place of the first text.
TEST_F(TextLocalizationTest, DuplicateKeysKeepTheFirstTextAndAreLogged) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"a.csv", "KEY,English\nk,first\nk,second\n"}));
    ASSERT_TRUE(TextLocalization::LoadCSV({"b.csv", "KEY,English\nk,third\nother,x\n"}));
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(TextLocalization::Get("k"), "first");
    EXPECT_EQ(TextLocalization::Get("other"), "x");
    EXPECT_TRUE(
        logged(engine::Log::Level::Error,
               {"Unable to add 'k' to the Localization dictionary. Found the double in a.csv", "line 3"}));
    EXPECT_TRUE(
        logged(engine::Log::Level::Error,
               {"Unable to add 'k' to the Localization dictionary. Found the double in b.csv", "line 2"}));
}

TEST_F(TextLocalizationTest, ExtraTextsAreDroppedWithAWarning) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"a.csv", "KEY,English,French\nk,Hi, you,Salut\n"}));
    // The comma is not quoted, so "Hi, you" splits in two and the record has three texts. The
    // first two are kept and "Salut" is dropped, which leaves " you" as the French text. Its
    // leading space shows that fields are not trimmed.
    EXPECT_EQ(*TextLocalization::GetAll("k"), (std::vector<std::string>{"Hi", " you"}));
    EXPECT_TRUE(logged(engine::Log::Level::Warning, {"'k' has 3 texts for 2 languages", "a.csv", "line 2"}));
}

TEST_F(TextLocalizationTest, RecordWithoutKeyIsIgnored) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"a.csv", "KEY,English\n,orphan\nk,e\n"}));
    // Only the record with the empty key is left out; the one after it loads as usual.
    EXPECT_EQ(TextLocalization::Keys(), (std::vector<std::string>{"k"}));
    EXPECT_TRUE(logged(engine::Log::Level::Warning, {"without a key", "a.csv", "line 2"}));
}

// --- change event --------------------------------------------------------------------------------------

TEST_F(TextLocalizationTest, SelectingALanguageRaisesTheChangeEvent) {
    ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", kBasic}));
    std::vector<std::string> seen;
    // The returned subscription has to be held, since the listener is removed when it is reset.
    auto listening =
        TextLocalization::addLocalizationChangedListener([&] { seen.push_back(TextLocalization::Get("k")); });
    TextLocalization::SelectLanguage("French");
    TextLocalization::SelectLanguage("Klingon");
    listening.reset();
    TextLocalization::SelectLanguage("English");
    // The listener looks the key up during the event, so "f" shows that the new language is in
    // force before listeners run. "k" shows that a failed selection raises the event too. No "e"
    // follows, because the listener was removed before English was selected.
    EXPECT_EQ(seen, (std::vector<std::string>{"f", "k"}));
}

TEST_F(TextLocalizationTest, ListenerRemovedDuringTheEventIsNotCalled) {
    int calls = 0;
    // Declared ahead of the first listener so that its callback can capture it by reference; it is
    // filled in afterwards.
    engine::Subscription second;
    auto first = TextLocalization::addLocalizationChangedListener([&] {
        ++calls;
        // Removes the second listener while the event is being delivered. The count must end at 1:
        // a delivery that still called the removed listener would give 2.
        second.reset();
    });
    second = TextLocalization::addLocalizationChangedListener([&] { ++calls; });
    // No file is loaded, so English is not a column here, but the event is raised all the same.
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(calls, 1);
}

TEST(TextLocalizationReset, NewEngineStartsFromAnEmptyTable) {
    {
        // The inner block ends the first engine before the second one starts, so nothing but the
        // global table could carry over.
        testing_support::TestEngine first;
        ASSERT_TRUE(TextLocalization::LoadCSV({"test.csv", kBasic}));
        TextLocalization::SelectLanguage("French");
        auto listening238 = TextLocalization::addLocalizationChangedListener([] {});
    }
    testing_support::TestEngine second;
    EXPECT_TRUE(TextLocalization::Keys().empty());
    EXPECT_TRUE(TextLocalization::AvailableLanguages().empty());
    EXPECT_EQ(TextLocalization::currentLanguageIndex(), -1);
    EXPECT_EQ(TextLocalization::nbLocaFiles(), 0);
    EXPECT_EQ(TextLocalization::localizationChangedListenerCount(), 0u);
}

// --- stored language -----------------------------------------------------------------------------------

struct StoredCase {
    // The value found in the preferences, which need not be a language the game offers.
    std::string stored;
    std::string selected;
};

class TextLocalizationStored : public TextLocalizationTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(TextLocalizationStored, SelectsOfferedLanguageOrEnglish) {
    TextLocalization::Init();
    // The value is written after Init, so SelectStoredLanguage has to read the store when it is
    // called.
    engine_->store().setString("currentLanguage", GetParam().stored);
    // Falling back counts as success: the result is true for "Japanese" as well, because English
    // was selected.
    EXPECT_TRUE(TextLocalization::SelectStoredLanguage());
    EXPECT_EQ(TextLocalization::CurrentLanguage(), GetParam().selected);
    // The fallback applies to the table alone. A stored "Japanese" is not overwritten with
    // "English".
    EXPECT_EQ(engine_->store().getString("currentLanguage"), GetParam().stored);
}

// An empty value and the lower-case "german" fall back to English like a language that is not
// offered, since names must match a column exactly.
INSTANTIATE_TEST_SUITE_P(Cases, TextLocalizationStored,
                         testing::Values(StoredCase{"Russian", "Russian"}, StoredCase{"French", "French"},
                                         StoredCase{"Portuguese", "Portuguese"},
                                         StoredCase{"Japanese", "English"}, StoredCase{"", "English"},
                                         StoredCase{"german", "English"}));

// --- loading the file list -----------------------------------------------------------------------------

class TextLocalizationInit : public TextLocalizationTest {
  protected:
    // The base SetUp must be called to clear the log. The folders are created first because
    // opening a file for writing does not create them, and the assets folder is switched before a
    // test calls Init, so that the test reads its own files and not the shipped ones.
    void SetUp() override {
        TextLocalizationTest::SetUp();
        std::filesystem::create_directories(assets() + "/resources");
        std::filesystem::create_directories(assets() + "/localization");
        engine::Resources::setAssetsDir(assets());
    }
    std::string assets() const { return dir_.path() + "/assets"; }
    void write(const std::string& path, const std::string& text) {
        // Binary mode keeps the line ends as given on every platform. The unnamed stream closes at
        // the end of the statement, so the file is complete when Init reads it.
        std::ofstream(assets() + "/" + path, std::ios::binary) << text;
    }
    testing_support::TempDir dir_;
};

TEST_F(TextLocalizationInit, ReadsTheListedFilesInOrder) {
    // A file that is absent in the middle and one that does not fit at the end show that neither
    // stops the others from loading.
    write("resources/Localization.json", R"({"files": ["A.csv", "Missing.csv", "B.csv", "Bad.csv"]})");
    write("localization/A.csv", "KEY,English,French\nk,a-e,a-f\n");
    write("localization/B.csv", "KEY,English,French\nk,b-e,b-f\nonlyB,x,y\n");
    write("localization/Bad.csv", "KEY,English\nz,z\n");
    TextLocalization::Init();
    // All four listed names count, although only A.csv and B.csv end up in the table.
    EXPECT_EQ(TextLocalization::nbLocaFiles(), 4);
    ASSERT_TRUE(TextLocalization::SelectLanguage("French"));
    // Both files have "k", and the text of the file listed first wins.
    EXPECT_EQ(TextLocalization::Get("k"), "a-f");
    EXPECT_EQ(TextLocalization::Get("onlyB"), "y");
    EXPECT_FALSE(TextLocalization::Exists("z"));
    EXPECT_TRUE(logged(engine::Log::Level::Error, {"Missing.csv"}));
    EXPECT_TRUE(logged(engine::Log::Level::Error, {"Bad.csv", "expected 2 but got 1"}));
}

TEST_F(TextLocalizationInit, LoadsOnceUntilTheNumberOfFilesChanges) {
    write("resources/Localization.json", R"({"files": ["A.csv"]})");
    write("localization/A.csv", "KEY,English\nk,old\n");
    TextLocalization::Init();
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(TextLocalization::Get("k"), "old");

    write("localization/A.csv", "KEY,English\nk,new\n");
    // The list still has one file, as it had at the first Init, so nothing is read and the changed
    // text goes unnoticed.
    TextLocalization::Init();
    EXPECT_EQ(TextLocalization::Get("k"), "old") << "same number of files: already loaded";

    write("resources/Localization.json", R"({"files": ["A.csv", "B.csv"]})");
    write("localization/B.csv", "KEY,English\nb,x\n");
    // The list has grown from one file to two, so everything is read again into a fresh table.
    // Were B.csv merely added, "k" would keep its old text. English stays selected without a new
    // call.
    TextLocalization::Init();
    EXPECT_EQ(TextLocalization::nbLocaFiles(), 2);
    EXPECT_EQ(TextLocalization::Get("k"), "new");
    EXPECT_EQ(TextLocalization::Get("b"), "x");
}

TEST_F(TextLocalizationInit, ReloadReadsAgainAndKeepsTheLanguage) {
    write("resources/Localization.json", R"({"files": ["A.csv"]})");
    write("localization/A.csv", "KEY,English,French\nk,e,old\n");
    TextLocalization::Init();
    TextLocalization::SelectLanguage("French");
    // The number of files stays the same, so Init would skip this change and only Reload picks it
    // up.
    write("localization/A.csv", "KEY,English,French\nk,e,new\n");
    int changes = 0;
    // Added after French was selected, so the count covers the reload alone, which must raise
    // exactly one event.
    auto listening329 = TextLocalization::addLocalizationChangedListener([&] { ++changes; });
    TextLocalization::Reload();
    EXPECT_EQ(TextLocalization::Get("k"), "new");
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "French");
    EXPECT_EQ(changes, 1);
}

struct BadListCase {
    const char* name;
    // An empty text means that the list file is not written at all.
    std::string json;
    std::string fragment;
};

class TextLocalizationBadList : public TextLocalizationInit,
                                public testing::WithParamInterface<BadListCase> {};

TEST_P(TextLocalizationBadList, LogsAndLeavesTheTableEmpty) {
    if (!GetParam().json.empty()) write("resources/Localization.json", GetParam().json);
    // A good CSV file exists in every case, so an empty table can only be due to the list.
    write("localization/A.csv", "KEY,English\nk,e\n");
    TextLocalization::Init();
    EXPECT_TRUE(TextLocalization::Keys().empty());
    // The message must name the list, in quotes, together with the reason.
    EXPECT_TRUE(logged(engine::Log::Level::Error, {"\"Localization\"", GetParam().fragment}));
    EXPECT_EQ(TextLocalization::Get("k"), "k");
}

// The last case names a file that does exist, but reaches it by climbing out of the localization
// folder. Such an entry is refused and the error gives its position, "files[0]". A list that is a
// plain string instead of an array is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLocalizationBadList,
    testing::Values(BadListCase{"Missing", "", "missing"}, BadListCase{"NotJson", "{files", "not valid JSON"},
                    BadListCase{"NoArray", R"({"files": "A.csv"})", "array"},
                    BadListCase{"EscapesTheFolder", R"({"files": ["../resources/Localization.json"]})",
                                "files[0]"}),
    [](const testing::TestParamInfo<BadListCase>& info) { return std::string(info.param.name); });

// --- operations by name --------------------------------------------------------------------------------

TEST_F(TextLocalizationTest, OperationsCallableByName) {
    // This fixture leaves the assets folder alone, so the lookups below find the texts of the
    // shipped files.
    TextLocalization::Init();
    engine::Value result;
    std::string error;
    const engine::TextCall* select = engine::OperationRegistry::find("TextLocalization.SelectLanguage");
    ASSERT_NE(select, nullptr);
    // The call's own return value says whether it could be carried out, and the method's return
    // value arrives in result. Arguments are passed as text.
    ASSERT_TRUE((*select)({"German"}, result, error)) << error;
    EXPECT_EQ(result, engine::Value(true));
    const engine::TextCall* get = engine::OperationRegistry::find("TextLocalization.Get");
    ASSERT_NE(get, nullptr);
    // Depends on the call above, which selected German.
    ASSERT_TRUE((*get)({"SETTINGS"}, result, error)) << error;
    EXPECT_EQ(result, engine::Value(std::string("Einstellungen")));
    // An unknown key is not a failed call: it succeeds and gives the key back, as a direct Get
    // does.
    ASSERT_TRUE((*get)({"NOT_A_KEY"}, result, error)) << error;
    EXPECT_EQ(result, engine::Value(std::string("NOT_A_KEY")));
}

}  // namespace
