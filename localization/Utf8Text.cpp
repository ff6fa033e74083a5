/*
 * Walks UTF-8 text one code point at a time: decode gives the byte length of the sequence at an
 * offset, or 0 when none is well formed there. findInvalid stops at such an offset, while toUpper
 * copies the byte and goes on, sending well-formed characters through upperOf and encoding the
 * result again.
 */
#include "localization/Utf8Text.h"

#include "engine/Utf8.h"

namespace localization {
namespace {

size_t decode(std::string_view text, size_t i, char32_t& out) { return engine::Utf8::decode(text, i, out); }

void encode(char32_t cp, std::string& out) { engine::Utf8::append(cp, out); }

// In ranges where capital and small letters alternate, the small letter is the one whose parity differs
// from the capital's.
char32_t pairUpper(char32_t c, bool capitalIsEven) {
    // With capitalIsEven, 0x101 gives 0x100 and 0x100 stays; without it, 0x13A gives 0x139.
    bool even = (c % 2) == 0;
    return even == capitalIsEven ? c : c - 1;
}

}  // namespace

char32_t Utf8Text::upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1 Supplement
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Subtracting 0x20 as above would give 0xDF, which is "ß".
    if (c == 0xFF) return 0x178;  // ÿ -> Ÿ
    // Latin Extended-A
    if (c >= 0x100 && c <= 0x137) {
        // Must come before the parity rule, which would turn 0x131 into 0x130.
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
    // Capitals are odd in this stretch, unlike the ranges around it: 0x4C2 gives 0x4C1.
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
            // Stepping a single byte lets decoding pick up again at the next well-formed sequence.
            out += text[i];
            ++i;
            continue;
        }
        // Handled here because upperOf returns one code point and this needs two letters.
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
