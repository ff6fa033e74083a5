#pragma once
#include <string>
#include <string_view>

namespace app {

// Text from content and from the game's data as it may be shown on a terminal: control characters (C0,
// DEL, the C1 range) and bytes that are not UTF-8 are written as visible escapes (\x1b, \u009b, \xff), so a
// line of a story cannot move the cursor, retitle or clear the player's terminal. A line break stays a
// line break, followed by the given indent.
class TerminalText {
  public:
    static std::string escape(std::string_view text, std::string_view indent = "  ");
};

}  // namespace app
