/*
 * Runs the UTF-8 helpers against two tables: one pairs strings with their upper-case form, the
 * other pairs strings with the offset of the first byte that breaks the encoding. The two suites
 * share no state, and a case is one call compared with one expected value.
 */
#include "localization/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using localization::Utf8Text;

struct UpperCase {
    const char* name;
    std::string in;
    std::string out;
};

class Utf8Upper : public testing::TestWithParam<UpperCase> {};

TEST_P(Utf8Upper, UpperCases) { EXPECT_EQ(Utf8Text::toUpper(GetParam().in), GetParam().out); }

// The byte length may change: ß becomes two letters, and the two-byte ſ becomes a one-byte S. The
// invalid strings are built in two pieces because a b directly after \xFF would be read as another
// hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Upper,
    testing::Values(
        UpperCase{"Ascii", "Next chapter 2/6!", "NEXT CHAPTER 2/6!"},
        UpperCase{"Russian", "Следующая глава, ёжик", "СЛЕДУЮЩАЯ ГЛАВА, ЁЖИК"},
        UpperCase{"CyrillicExtensions", "їжак ґанок ћ џ ѣ ӏ ӂ ӑ", "ЇЖАК ҐАНОК Ћ Џ Ѣ Ӏ Ӂ Ӑ"},
        UpperCase{"French", "récompense à côté, cœur ça", "RÉCOMPENSE À CÔTÉ, CŒUR ÇA"},
        UpperCase{"SpanishPortuguese", "señal ¿cómo? ação à", "SEÑAL ¿CÓMO? AÇÃO À"},
        UpperCase{"GermanSharpS", "Straße grüße", "STRASSE GRÜSSE"},
        UpperCase{"Latin1Letters", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸ"},
        UpperCase{"Latin1SignsUnchanged", "÷ × µ ¡ «»", "÷ × µ ¡ «»"},
        UpperCase{"LatinExtendedA", "łódź ğüş ı ňő žš ŧ ſ ĸ", "ŁÓDŹ ĞÜŞ I ŇŐ ŽŠ Ŧ S ĸ"},
        UpperCase{"CapitalsUnchanged", "ÉÀ İ Ё Ÿ", "ÉÀ İ Ё Ÿ"},
        UpperCase{"OtherScriptsUnchanged", "日本 😀 αβ", "日本 😀 αβ"},
        UpperCase{"InvalidBytesPassThrough", std::string("a\xFF") + "b\xC3", std::string("A\xFF") + "B\xC3"}),
    [](const testing::TestParamInfo<UpperCase>& info) { return std::string(info.param.name); });

struct ValidityCase {
    const char* name;
    std::string text;
    // A byte offset, not a character index; npos stands for a valid string.
    size_t invalidAt;
};

class Utf8Validity : public testing::TestWithParam<ValidityCase> {};

TEST_P(Utf8Validity, FindsFirstInvalidByte) {
    EXPECT_EQ(Utf8Text::findInvalid(GetParam().text), GetParam().invalidAt);
}

// The offset is that of the lead byte of the bad sequence: in "ok\xD0" the missing continuation is
// reported at 2, not at the end of the string, 3. \xF4\x90\x80\x80 would decode to U+110000, one
// past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Validity,
    testing::Values(ValidityCase{"Valid", "ok Привет 😀 é", std::string::npos},
                    ValidityCase{"Latin1Byte", "caf\xE9", 3}, ValidityCase{"Overlong", "a\xC0\xAF", 1},
                    ValidityCase{"Surrogate", "ab\xED\xA0\x80", 2},
                    ValidityCase{"AboveMaximum", "\xF4\x90\x80\x80", 0},
                    ValidityCase{"Truncated", "ok\xD0", 2}, ValidityCase{"LoneContinuation", "x\x80y", 1}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.name); });

}  // namespace
