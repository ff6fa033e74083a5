/*
 * Measures the nesting of a JSON text with a plain scan before nlohmann::json builds anything, and
 * turns parser exceptions into an error string and a discarded value.
 */
#include "engine/JsonReader.h"

namespace engine {

int JsonReader::depth(std::string_view text, int limit) {
    int current = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[[" stops at the third bracket.
            if (++current > limit) return -1;
            if (current > deepest) deepest = current;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket must not take the count below zero; the parser reports it
            // later.
            if (current > 0) --current;
        }
    }
    return deepest;
}

nlohmann::json JsonReader::parse(std::string_view text, std::string& error, int maxDepth) {
    error.clear();
    if (depth(text, maxDepth) < 0) {
        error = "the JSON is nested deeper than " + std::to_string(maxDepth) + " levels";
        return nlohmann::json::value_t::discarded;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return nlohmann::json::value_t::discarded;
}

}  // namespace engine
