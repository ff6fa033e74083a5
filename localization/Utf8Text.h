#pragma once
#include <string>
#include <string_view>

namespace localization {

// UTF-8 helpers of the localization table: well-formedness of a file and upper-casing of labels shown in
// capitals.
//
// Upper-casing covers ASCII, Latin-1 Supplement, Latin Extended-A and Cyrillic (U+0400 to U+04FF); every
// other character is copied unchanged, and so are bytes that are not valid UTF-8.
//
// Choices: "ß" becomes "SS" (the capital "ẞ" is missing from many fonts); "ſ" becomes "S", dotless "ı"
// becomes "I"; characters without a single capital in these blocks ("ĸ", "ŉ", "µ") stay as they are.
class Utf8Text {
  public:
    static std::string toUpper(std::string_view text);
    // Offset of the first byte that does not start a well-formed sequence (overlong forms, surrogates and
    // code points above U+10FFFF are rejected); std::string_view::npos when the whole text is well formed.
    static size_t findInvalid(std::string_view text);
    // The capital of one code point (the code point itself when it has none); "ß" maps to itself here.
    static char32_t upperOf(char32_t c);
};

}  // namespace localization
