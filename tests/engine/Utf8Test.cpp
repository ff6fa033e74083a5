/*
 * Checks UTF-8 repair and validation together: valid text comes back unchanged, and broken text
 * comes back valid.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

TEST(Utf8, RepairReplacesEachBrokenByteAndKeepsTheRest) {
    struct Case {
        std::string in, out;
    };
    // One U+FFFD stands for each bad byte, not each bad sequence: the surrogate ED A0 80 gives
    // three.
    const Case cases[] = {
        {"Zoë Ёлка 😀", "Zoë Ёлка 😀"},
        {"a\xff"
         "b",
         "a\uFFFD"
         "b"},
        {"cut \xe2\x82", "cut \uFFFD\uFFFD"},
        {"over \xc0\xaf", "over \uFFFD\uFFFD"},
        {"surrogate \xed\xa0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
        {"", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Utf8::repaired(c.in), c.out) << c.in;
        EXPECT_TRUE(Utf8::isValid(Utf8::repaired(c.in)));
        EXPECT_EQ(Utf8::isValid(c.in), c.in == c.out) << c.in;
    }
}
