/*
 * Copies text byte by byte or one UTF-8 character at a time, replacing what a terminal might obey
 * with printable escapes. The tests run from line break and tab, through control bytes and plain
 * ASCII, to decoded characters, so each branch can rely on the earlier ones having failed.
 */
#include "app/runner/TerminalText.h"

#include <cstdio>

#include "engine/Utf8.h"

namespace app {

namespace {

void hexByte(std::string& out, unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
    out += buffer;
}

}  // namespace

std::string TerminalText::escape(std::string_view text, std::string_view indent) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += '\n';
            out += indent;
            ++i;
        } else if (c == '\t') {
            out += c;
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            hexByte(out, c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (char32_t cp; size_t n = engine::Utf8::decode(text, i, cp)) {
            // U+0080 to U+009F are the C1 controls, which some terminals obey.
            if (cp < 0xA0) {
                char buffer[12];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
                out += buffer;
            } else {
                out.append(text.substr(i, n));
            }
            i += n;
        } else {
            // decode() gave 0 here, so one byte is escaped and the scan resumes at the next, which
            // may start a valid character.
            hexByte(out, c);
            ++i;
        }
    }
    return out;
}

}  // namespace app
