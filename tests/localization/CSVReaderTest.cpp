/*
 * Feeds the CSV reader small texts and checks the records it returns, the errors it reports and
 * the line numbers it gives. Most cases go through readAll, which handles a whole text in one
 * call; the last test steps through records with next instead. Lines are counted from 1 in the
 * source text, so blank lines and line breaks inside quotes count as well.
 */
#include "localization/CSVReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using localization::CSVReader;
using Records = std::vector<std::vector<std::string>>;

struct SyntaxCase {
    // Becomes part of the test's name, so it must be made of letters and digits and be unique
    // within the suite.
    const char* name;
    std::string text;
    Records records;
};

class CSVReaderSyntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(CSVReaderSyntax, ReadsRecords) {
    const SyntaxCase& c = GetParam();
    Records records;
    std::vector<int> lines;
    std::string error;
    int errorLine = 0;
    // On failure the reader's own message and line are printed, which points at the faulty case
    // text.
    ASSERT_TRUE(CSVReader::readAll(c.text, records, lines, error, errorLine))
        << error << " at line " << errorLine;
    EXPECT_EQ(records, c.records);
}

// One trailing comma adds no field, so "k,e," gives two, while "k,e,," gives three with the last
// one empty. Four quotes in a row are an enclosing pair around a doubled quote and give a single
// one. CR LF inside quotes becomes LF, and short records are not padded to the header's width. In
// new cases, keep the letters A to F and digits from directly following a \x escape, as C++ would
// read them as part of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVReaderSyntax,
    testing::Values(
        SyntaxCase{"Plain", "KEY,English,French\nk,e,f\n", {{"KEY", "English", "French"}, {"k", "e", "f"}}},
        SyntaxCase{"NoFinalLineBreak", "k,e,f", {{"k", "e", "f"}}},
        SyntaxCase{"QuotedComma", "k,\"one, two\",f\n", {{"k", "one, two", "f"}}},
        SyntaxCase{"DoubledQuotesInAnyColumn",
                   "\"a\"\"b\",\"say \"\"hi\"\"\",\"\"\"\"\n",
                   {{"a\"b", "say \"hi\"", "\""}}},
        SyntaxCase{"EmptyQuotedField", "k,\"\",f\n", {{"k", "", "f"}}},
        SyntaxCase{"BackslashNUnquoted", "k,line1\\nline2,f\n", {{"k", "line1\nline2", "f"}}},
        SyntaxCase{"BackslashNQuoted", "k,\"a,\\nb\",f\n", {{"k", "a,\nb", "f"}}},
        SyntaxCase{"QuotedFieldAcrossLines",
                   "k,\"first\nsecond\",f\nk2,x\n",
                   {{"k", "first\nsecond", "f"}, {"k2", "x"}}},
        SyntaxCase{"QuotedFieldAcrossCrLfLines",
                   "k,\"first\r\nsecond\",f\r\nk2,x\r\n",
                   {{"k", "first\nsecond", "f"}, {"k2", "x"}}},
        SyntaxCase{"QuotedFieldKeepsBlankLine", "k,\"a\n\nb\"\n", {{"k", "a\n\nb"}}},
        SyntaxCase{"TrailingCommaDropsLastField", "k,e,\n", {{"k", "e"}}},
        SyntaxCase{"TrailingCommaAfterQuote", "k,\"e, x\",\n", {{"k", "e, x"}}},
        SyntaxCase{"EmptyMiddleFieldKept", "k,,f\n", {{"k", "", "f"}}},
        SyntaxCase{"TwoTrailingCommasKeepOneEmptyField", "k,e,,\n", {{"k", "e", ""}}},
        SyntaxCase{"ShortRecord", "KEY,English,French\nk,e\n", {{"KEY", "English", "French"}, {"k", "e"}}},
        SyntaxCase{
            "ControlBytesAndEmptyLinesSkipped", "\n\r\n\t\x01k,e\r\n\r\n\nk2,f", {{"k", "e"}, {"k2", "f"}}},
        SyntaxCase{"LoneCarriageReturnEndsLine", "k,e\rk2,f\r", {{"k", "e"}, {"k2", "f"}}},
        SyntaxCase{"ByteOrderMarkIgnored", "\xEF\xBB\xBFKEY,English\n", {{"KEY", "English"}}},
        SyntaxCase{"QuoteInsideUnquotedFieldIsText", "k,5\" screen,f\n", {{"k", "5\" screen", "f"}}},
        SyntaxCase{"Utf8Text", "k,Привет,Größe\n", {{"k", "Привет", "Größe"}}}),
    [](const testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::string text;
    int line;
    // A piece of the message, searched for as a substring, so the rest of the wording may change.
    std::string fragment;
};

class CSVReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CSVReaderErrors, ReportsWhatAndWhere) {
    const ErrorCase& c = GetParam();
    Records records;
    std::vector<int> lines;
    std::string error;
    // Lines start at 1, so a reader that left this untouched could not pass by chance.
    int errorLine = 0;
    EXPECT_FALSE(CSVReader::readAll(c.text, records, lines, error, errorLine));
    EXPECT_EQ(errorLine, c.line);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CSVReaderErrors,
    testing::Values(ErrorCase{"UnclosedQuote", "KEY,English\nk,e\nk2,\"never closed\nmore\n", 3,
                              "never closed"},
                    ErrorCase{"TextAfterClosingQuote", "KEY,English\n\nk,\"he said \"hi\" there\"\n", 3,
                              "after the closing quote"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(CSVReader, TellsTheLineOfEachRecord) {
    CSVReader reader("KEY,English\n\n\"a\nb\",x\r\nk,y\n");
    std::vector<std::string> fields;
    ASSERT_EQ(reader.next(fields), CSVReader::Result::Record);
    EXPECT_EQ(reader.recordLine(), 1);
    ASSERT_EQ(reader.next(fields), CSVReader::Result::Record);
    EXPECT_EQ(reader.recordLine(), 3);
    ASSERT_EQ(reader.next(fields), CSVReader::Result::Record);
    EXPECT_EQ(reader.recordLine(), 5);
    // The same vector is passed to every call; holding just these two fields shows that next
    // replaces the contents and does not append.
    EXPECT_EQ(fields, (std::vector<std::string>{"k", "y"}));
    // The final line break ends the last record and does not start an empty one.
    EXPECT_EQ(reader.next(fields), CSVReader::Result::End);
}

}  // namespace
