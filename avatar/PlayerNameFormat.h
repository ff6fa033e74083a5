#pragma once
#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace avatar {

// The rules for the heroine's name as the player types it.
//
// Case mapping covers ASCII, Latin-1 Supplement, Latin Extended-A, Greek and Cyrillic (the letters of the
// game's seven languages and their neighbours); characters of other scripts have no case here and are
// copied unchanged, and so are bytes that are not valid UTF-8.
class PlayerNameFormat {
  public:
    static void describe(engine::TypeBuilder<PlayerNameFormat>& t);
    // All lower case, then the first letter of every word upper case: "mARY aNN" -> "Mary Ann",
    // "анна-мария" -> "Анна-Мария". A word starts at a letter that follows anything but a letter, a
    // combining mark or an apostrophe inside a word ("o'neil" -> "O'neil").
    static std::string toTitleCase(std::string_view text);
    // The text without the characters outside the Basic Multilingual Plane (emoji and other characters
    // that take a surrogate pair in UTF-16) and without bytes that are not valid UTF-8.
    static std::string withoutSupplementaryCharacters(std::string_view text);
    // The text holds at least one character other than the space (U+0020).
    static bool hasOneKey(std::string_view text);

    static char32_t toLower(char32_t c);
    static char32_t toUpper(char32_t c);
};

}  // namespace avatar
