/*
 * Checks the clean-up of typed player names, given as UTF-8 strings or single code points. The
 * tables cover title case, the removal of characters above U+FFFF and of malformed bytes, and the
 * test for a name that is more than spaces. The case mapping is then checked letter by letter in
 * both directions. The functions are called one at a time and share no state.
 */
#include "avatar/PlayerNameFormat.h"

#include <gtest/gtest.h>

namespace {
using avatar::PlayerNameFormat;

TEST(PlayerNameFormat, TitleCaseLowersEverythingAndRaisesTheFirstLetterOfEachWord) {
    struct Case {
        const char* typed;
        const char* titled;
    };
    // A space, a hyphen or a digit lets the next letter be raised, so "3rd" becomes "3Rd"; a
    // straight or curly apostrophe does not. Some literals are split because a hex escape takes in
    // all hex digits that follow: "\xA7" directly before "a" would be read as one longer number.
    const Case cases[] = {
        {"mARY aNN", "Mary Ann"},
        {"jOHN smith", "John Smith"},
        {"SOPHIA", "Sophia"},
        {"  a", "  A"},
        {"mary-ann", "Mary-Ann"},
        {"o'neil", "O'neil"},
        {"o\xE2\x80\x99neil", "O\xE2\x80\x99neil"},
        {"\xC3\x89LODIE \xC3\xA7"
         "a",
         "\xC3\x89lodie \xC3\x87"
         "a"},                               // ÉLODIE ça -> Élodie Ça
        {"\xC5\x81UKASZ", "\xC5\x81ukasz"},  // ŁUKASZ -> Łukasz
        {"\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0-\xD0\x9C\xD0\x90\xD0\xA0\xD0\x98\xD0\xAF",
         "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0-\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F"},  // анна-МАРИЯ ->
                                                                                        // Анна-Мария
        {"\xD0\x81\xD0\x96\xD0\x98\xD0\x9A", "\xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA"},  // ЁЖИК -> Ёжик
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91",
         "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"},  // ΣΟΦΙΑ -> Σοφια
        {"\xC3\x9F", "\xC3\x9F"},                      // ß has no single capital
        {"3rd anna", "3Rd Anna"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerNameFormat::toTitleCase(c.typed), c.titled) << c.typed;
}

TEST(PlayerNameFormat, CharactersBeyondTheBasicPlaneAreRemovedFromTheStoredName) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Removal closes no gaps, so the space before the emoji stays in "Anna ". A lead byte without
    // its continuation is dropped alone: the "(" after \xC3 is kept.
    const Case cases[] = {
        {"Anna \xF0\x9F\x98\x80", "Anna "},  // 😀 U+1F600
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8E\xA4Mia",
         "\xE2\x80\x8DMia"},  // 👩‍🎤: the joiner is in the basic plane
        {"Zo\xC3\xAB \xE2\x99\xA5", "Zo\xC3\xAB \xE2\x99\xA5"},  // Zoë ♥ stay
        {"\xF0\xA0\x80\x80name", "name"},                        // a CJK ideograph of plane 2
        {"bad\xFF\xC3(", "bad("},                                // bytes that are not UTF-8
        {"\xED\xA0\x80x", "x"},                                  // an encoded surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerNameFormat::withoutSupplementaryCharacters(c.typed), c.stored) << c.typed;
}

TEST(PlayerNameFormat, ANameNeedsACharacterOtherThanTheSpace) {
    EXPECT_FALSE(PlayerNameFormat::hasOneKey(""));
    EXPECT_FALSE(PlayerNameFormat::hasOneKey("   "));
    EXPECT_TRUE(PlayerNameFormat::hasOneKey(" a"));
    // Only the space was ignored above; a tab counts as a character.
    EXPECT_TRUE(PlayerNameFormat::hasOneKey("\t"));
}

TEST(PlayerNameFormat, CaseMappingRoundTripsTheLettersOfTheGamesLanguages) {
    // Every capital of Latin-1, Latin Extended-A, Greek and Russian maps to a small letter and back.
    const char32_t capitals[] = {U'A',   U'Z',   0xC0,   0xD6,   0xD8,   0xDE,   0x0100, 0x0139,
                                 0x0147, 0x014A, 0x0176, 0x0179, 0x017D, 0x0391, 0x03A9, 0x0386,
                                 0x038F, 0x0401, 0x0410, 0x042F, 0x0462, 0x04D0};
    for (char32_t c : capitals) {
        const char32_t small = PlayerNameFormat::toLower(c);
        // Without this check a mapping that changes nothing would pass the round trip below.
        EXPECT_NE(small, c) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(PlayerNameFormat::toUpper(small), c) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(PlayerNameFormat::toLower(0xD7), 0xD7u) << "the multiplication sign is no letter";
    // The capital of this Latin-1 letter lies outside Latin-1, so a fixed offset of 0x20 would
    // give the wrong result.
    EXPECT_EQ(PlayerNameFormat::toUpper(0xFF), 0x0178u);
    // Sigma has two small letters with one capital, so the final form cannot come back from a
    // round trip and is checked in one direction.
    EXPECT_EQ(PlayerNameFormat::toUpper(0x03C2), 0x03A3u) << "final sigma";
}

}  // namespace
