/*
 * Checks that text from game content cannot send control codes to a terminal. The first test calls
 * the escaping function directly on chosen strings, and the second runs a whole session whose
 * label holds such codes and searches what the presenter printed.
 */
#include "app/runner/TerminalText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/GameSession.h"
#include "app/runner/TextPresenter.h"
#include "tests/support/TestEngine.h"

using app::TerminalText;

TEST(TerminalText, ControlsAndBrokenBytesBecomeVisibleEscapes) {
    struct Case {
        std::string in, out;
    };
    // Stray bytes appear as \x with two digits, while a validly encoded control character appears
    // as its code point. Overlong forms count as broken and are escaped byte by byte. The "c1"
    // literal is split because a hex escape would otherwise swallow the digits 31 after it.
    const Case cases[] = {
        {"Hello, Зоя! ¿Qué tal?", "Hello, Зоя! ¿Qué tal?"},
        {"\x1b]0;owned\x07title", "\\x1b]0;owned\\x07title"},
        {"clear\x1b[2J\x1b[H", "clear\\x1b[2J\\x1b[H"},
        {"car\rriage", "car\\x0driage"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\u009b31m"},
        {"bad \xff\xc3 end", "bad \\xff\\xc3 end"},
        {"two\nlines", "two\n  lines"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
    };
    for (auto& c : cases) EXPECT_EQ(TerminalText::escape(c.in), c.out) << c.in;
}

// A label whose text carries a terminal escape reaches the player's terminal as visible text.
TEST(TerminalText, TheTextPresenterPrintsContentTextEscaped) {
    testing_support::TempDir assets, data;
    std::filesystem::create_directories(assets.path() + "/scenes");
    std::ofstream(assets.path() + "/scenes/Preloader.json") << R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Line", "components": [{"type": "Text", "text": "Hi\u001b]0;owned\u0007 there"}]}]}]})";
    app::SessionOptions options;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    options.clockStart = 1798761600;
    app::GameSession session(options);
    ASSERT_TRUE(session.launch());
    std::istringstream in("q\n");
    std::ostringstream out;
    app::TextPresenter presenter(session, in, out);
    EXPECT_EQ(presenter.run(), 0);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
    EXPECT_NE(out.str().find("Hi\\x1b]0;owned\\x07 there"), std::string::npos) << out.str();
}
