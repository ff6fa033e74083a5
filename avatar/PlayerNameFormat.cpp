/*
 * Changes the case of typed names and filters their characters, working on code points decoded
 * from UTF-8. toTitleCase sorts each character with kindOf, maps it through toLower and toUpper
 * and encodes it again, remembering the previous character to know where a word starts. The other
 * functions drop characters or test for input and leave case alone.
 */
#include "avatar/PlayerNameFormat.h"

#include "engine/TypeRegistry.h"

#include "engine/Utf8.h"

namespace avatar {

namespace {

// Lies above the last Unicode code point, 0x10FFFF, so it cannot be mistaken for a decoded
// character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point at text[i] and sets len to its length; kInvalid (len 1) for a byte that does not
// start a well-formed sequence.
char32_t decode(std::string_view text, size_t i, size_t& len) {
    char32_t cp = 0;
    len = engine::Utf8::decode(text, i, cp);
    // A failed decode reports length 0; turning it into 1 keeps the callers' loops moving past the
    // bad byte.
    if (len == 0) {
        len = 1;
        return kInvalid;
    }
    return cp;
}

void encode(char32_t cp, std::string& out) { engine::Utf8::append(cp, out); }

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// In a run of alternating pairs starting at lo: the upper-case member has the parity of upperParity.
bool pairedUpper(char32_t c, char32_t lo, char32_t hi, unsigned upperParity) {
    return in(c, lo, hi) && (c & 1u) == upperParity;
}
bool pairedLower(char32_t c, char32_t lo, char32_t hi, unsigned upperParity) {
    return in(c, lo, hi) && (c & 1u) != upperParity;
}

enum class Kind { Letter, Mark, Apostrophe, Other };

// The order of the tests matters: 0x2019 and 0x200D lie inside 0x2000 to 0x2BFF and must be caught
// as apostrophe and mark before that range yields Other. Whatever passes every test counts as a
// letter, including scripts without case.
Kind kindOf(char32_t c) {
    if (c == kInvalid) return Kind::Other;
    if (c == U'\'' || c == 0x2019) return Kind::Apostrophe;
    if (in(c, U'a', U'z') || in(c, U'A', U'Z')) return Kind::Letter;
    if (c < 0x80) return Kind::Other;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return Kind::Letter;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Kind::Other;
    if (in(c, 0x0300, 0x036F) || in(c, 0x0483, 0x0489) || in(c, 0xFE00, 0xFE0F) || in(c, 0x200C, 0x200D))
        return Kind::Mark;
    if (c == 0x0375 || c == 0x037E || c == 0x0384 || c == 0x0385 || c == 0x0387 || c == 0x0482)
        return Kind::Other;
    // Punctuation, symbols and spaces of the general blocks, CJK punctuation, full-width forms and the
    // emoji and symbols beyond the basic plane.
    if (in(c, 0x2000, 0x2BFF) || in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFF20) || in(c, 0xFF3B, 0xFF40) ||
        in(c, 0xFF5B, 0xFF65) || in(c, 0x1F000, 0x1FAFF) || in(c, 0xE000, 0xF8FF))
        return Kind::Other;
    return Kind::Letter;
}

}  // namespace

char32_t PlayerNameFormat::toLower(char32_t c) {
    if (in(c, U'A', U'Z')) return c + 0x20;
    if (c < 0xC0) return c;
    if (in(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
    if (c == 0x0130) return U'i';
    // The lower-case partner sits in Latin-1, so the parity rule below cannot reach it.
    if (c == 0x0178) return 0xFF;
    // The parity differs between runs: 0x0100 is an even capital paired with 0x0101, 0x0139 an odd
    // one paired with 0x013A. 0x0138 falls between two runs and stays unchanged.
    if (pairedUpper(c, 0x0100, 0x012F, 0) || pairedUpper(c, 0x0132, 0x0137, 0) ||
        pairedUpper(c, 0x0139, 0x0148, 1) || pairedUpper(c, 0x014A, 0x0177, 0) ||
        pairedUpper(c, 0x0179, 0x017E, 1))
        return c + 1;
    // Greek.
    if (c == 0x0386) return 0x03AC;
    if (in(c, 0x0388, 0x038A)) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (in(c, 0x038E, 0x038F)) return c + 0x3F;
    // 0x03A2 is left out, since adding 0x20 would turn it into the final sigma 0x03C2.
    if ((in(c, 0x0391, 0x03A1) || in(c, 0x03A3, 0x03AB))) return c + 0x20;
    // Cyrillic.
    if (in(c, 0x0400, 0x040F)) return c + 0x50;
    if (in(c, 0x0410, 0x042F)) return c + 0x20;
    if (c == 0x04C0) return 0x04CF;
    if (pairedUpper(c, 0x0460, 0x0481, 0) || pairedUpper(c, 0x048A, 0x04BF, 0) ||
        pairedUpper(c, 0x04C1, 0x04CE, 1) || pairedUpper(c, 0x04D0, 0x052F, 0))
        return c + 1;
    return c;
}

char32_t PlayerNameFormat::toUpper(char32_t c) {
    if (in(c, U'a', U'z')) return c - 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x039C;
    // 0xF7 is the division sign, not a letter. 0xDF lies just below the range and falls through
    // unchanged.
    if (in(c, 0xE0, 0xFE) && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x0178;
    if (c == 0x0131) return U'I';
    if (c == 0x017F) return U'S';
    if (pairedLower(c, 0x0100, 0x012F, 0) || pairedLower(c, 0x0132, 0x0137, 0) ||
        pairedLower(c, 0x0139, 0x0148, 1) || pairedLower(c, 0x014A, 0x0177, 0) ||
        pairedLower(c, 0x0179, 0x017E, 1))
        return c - 1;
    // Greek.
    if (c == 0x03AC) return 0x0386;
    if (in(c, 0x03AD, 0x03AF)) return c - 0x25;
    if (c == 0x03CC) return 0x038C;
    if (in(c, 0x03CD, 0x03CE)) return c - 0x3F;
    // Both small sigmas, 0x03C2 and 0x03C3, share the capital 0x03A3; toLower gives back only
    // 0x03C3.
    if (c == 0x03C2) return 0x03A3;
    if (in(c, 0x03B1, 0x03C1) || in(c, 0x03C3, 0x03CB)) return c - 0x20;
    // Cyrillic.
    if (in(c, 0x0430, 0x044F)) return c - 0x20;
    if (in(c, 0x0450, 0x045F)) return c - 0x50;
    if (c == 0x04CF) return 0x04C0;
    if (pairedLower(c, 0x0460, 0x0481, 0) || pairedLower(c, 0x048A, 0x04BF, 0) ||
        pairedLower(c, 0x04C1, 0x04CE, 1) || pairedLower(c, 0x04D0, 0x052F, 0))
        return c - 1;
    return c;
}

std::string PlayerNameFormat::toTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Starting with Other makes a letter at the very beginning count as the start of a word.
    Kind previous = Kind::Other;
    bool apostropheInWord = false;  // the previous character is an apostrophe that follows a letter
    for (size_t i = 0; i < text.size();) {
        size_t len;
        const char32_t cp = decode(text, i, len);
        // A bad byte is copied as it is and separates words, so a letter after it becomes a
        // capital.
        if (cp == kInvalid) {
            out += text[i];
            i += len;
            previous = Kind::Other;
            apostropheInWord = false;
            continue;
        }
        const Kind kind = kindOf(cp);
        char32_t mapped = toLower(cp);
        // In "o'neil" the n follows an apostrophe that itself follows a letter, so it stays small;
        // in "'neil" the flag is false and the n becomes a capital.
        if (kind == Kind::Letter && previous != Kind::Letter && previous != Kind::Mark && !apostropheInWord)
            mapped = toUpper(mapped);
        encode(mapped, out);
        // Must run before previous is overwritten, because it needs the character in front of the
        // apostrophe.
        apostropheInWord = kind == Kind::Apostrophe && (previous == Kind::Letter || previous == Kind::Mark);
        previous = kind;
        i += len;
    }
    return out;
}

std::string PlayerNameFormat::withoutSupplementaryCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len;
        const char32_t cp = decode(text, i, len);
        // 0x10000 is the first code point beyond the basic plane. Kept characters are copied as
        // their original bytes, and len skips a dropped one whole.
        if (cp != kInvalid && cp < 0x10000) out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

bool PlayerNameFormat::hasOneKey(std::string_view text) {
    // Empty text and text of spaces alone give false, while a tab already counts as a character.
    return text.find_first_not_of(' ') != std::string_view::npos;
}

void PlayerNameFormat::describe(engine::TypeBuilder<PlayerNameFormat>& t) {
    t.name("PlayerNameFormat").op("toTitleCase", [](std::string s) { return toTitleCase(s); });
}

static const engine::TypeRegistrar<PlayerNameFormat> registrar;

}  // namespace avatar
