#include "localization/Utf8Text.h"

namespace localization {
namespace {

// Decodes one well-formed UTF-8 sequence at text[i]; returns its length, or 0 when it is not well formed.
size_t decode(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    size_t length;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    out = cp;
    return length;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// In ranges where capital and small letters alternate, the small letter is the one whose parity differs
// from the capital's.
char32_t pairUpper(char32_t c, bool capitalIsEven) {
    bool even = (c % 2) == 0;
    return even == capitalIsEven ? c : c - 1;
}

}  // namespace

char32_t Utf8Text::upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1 Supplement
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;  // ÿ -> Ÿ
    // Latin Extended-A
    if (c >= 0x100 && c <= 0x137) {
        if (c == 0x131) return 'I';  // dotless i
        if (c == 0x130) return c;    // İ is already a capital
        return pairUpper(c, true);
    }
    if (c >= 0x139 && c <= 0x148) return pairUpper(c, false);
    if (c >= 0x14A && c <= 0x177) return pairUpper(c, true);
    if (c >= 0x179 && c <= 0x17E) return pairUpper(c, false);
    if (c == 0x17F) return 'S';  // long s
    // Cyrillic
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0x460 && c <= 0x481) return pairUpper(c, true);
    if (c >= 0x48A && c <= 0x4BF) return pairUpper(c, true);
    if (c == 0x4CF) return 0x4C0;  // palochka
    if (c >= 0x4C1 && c <= 0x4CE) return pairUpper(c, false);
    if (c >= 0x4D0 && c <= 0x4FF) return pairUpper(c, true);
    return c;
}

size_t Utf8Text::findInvalid(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        size_t length = decode(text, i, cp);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string Utf8Text::toUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        size_t length = decode(text, i, cp);
        if (length == 0) {
            out += text[i];
            ++i;
            continue;
        }
        if (cp == 0xDF) {
            out += "SS";
        } else {
            encode(upperOf(cp), out);
        }
        i += length;
    }
    return out;
}

}  // namespace localization
