#include "app/runner/TerminalText.h"

#include <cstdio>

namespace app {

namespace {

void hexByte(std::string& out, unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
    out += buffer;
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0.
size_t sequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return n;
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
        } else if (size_t n = sequenceLength(text, i)) {
            // U+0080 to U+009F (C2 80 .. C2 9F) are the C1 controls, which some terminals obey.
            if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                char buffer[12];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
                out += buffer;
            } else {
                out.append(text.substr(i, n));
            }
            i += n;
        } else {
            hexByte(out, c);
            ++i;
        }
    }
    return out;
}

}  // namespace app
