/*
 * Checks that the nesting depth of a JSON text is counted outside strings only, and that parsing
 * turns too deep or broken text into a discarded value with a reason.
 */
#include "engine/JsonReader.h"

#include <gtest/gtest.h>

using engine::JsonReader;

TEST(JsonReader, DepthSkipsStringsAndEscapes) {
    struct Case {
        const char* text;
        int depth;
    };
    // Surplus closing brackets do not push the count below zero, so "]]]][" still has depth 1.
    const Case cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[[", "\"[[[", "\\"])", 1},
        {R"({"k\"{": "}}}}"})", 1},
        {"]]]][", 1},
    };
    for (auto& c : cases) EXPECT_EQ(JsonReader::depth(c.text, 100), c.depth) << c.text;
    // Four levels exceed the limit of 3, which is reported as -1.
    EXPECT_EQ(JsonReader::depth("[[[[", 3), -1);
}

TEST(JsonReader, RefusesDeepOrBrokenDocumentsWithAReason) {
    std::string error;
    auto ok = JsonReader::parse(R"({"a": [1, 2]})", error);
    ASSERT_FALSE(ok.is_discarded()) << error;
    EXPECT_EQ(ok["a"][1], 2);

    std::string deep = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_TRUE(JsonReader::parse(deep, error).is_discarded());
    EXPECT_NE(error.find("deeper than 200"), std::string::npos) << error;
    EXPECT_FALSE(JsonReader::parse(deep, error, 6000).is_discarded()) << "a caller may allow more";

    EXPECT_TRUE(JsonReader::parse(R"({"a": )", error).is_discarded());
    EXPECT_FALSE(error.empty());
}
