#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 code points: decoding with the well-formedness rules (no overlong forms, no surrogates, nothing
// above U+10FFFF) and encoding.
class Utf8 {
  public:
    // Decodes the sequence at text[i] into out; returns its length, or 0 when it is not well formed.
    static size_t decode(std::string_view text, size_t i, char32_t& out);
    static void append(char32_t codePoint, std::string& out);
    // True when the whole text is well-formed UTF-8.
    static bool isValid(std::string_view text);
    // The text with every byte that does not start a well-formed sequence replaced by U+FFFD, so text
    // that comes from outside (a damaged file, an old version's data, a terminal) is safe to show, store
    // and write into JSON.
    static std::string repaired(std::string_view text);
};

}  // namespace engine
