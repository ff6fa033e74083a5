/*
 * Derives a story's colours, emblem and time of day from its genre line. of() splits the line with
 * genreWord(), finds the first two words in the kGenres table through lookOf(), and blends the two
 * looks into one palette. The story number then shifts the upper colour slightly, so equal genre
 * lines can still give different pictures.
 */
#include "app/tools/StoryPalette.h"

#include <sstream>

#include "state/GameConstants.h"

namespace art {

namespace {

struct GenreLook {
    const char* name;
    uint32_t top, bottom, accent, deep;
    StoryPalette::Emblem emblem;
    StoryPalette::TimeOfDay time;
};

using E = StoryPalette::Emblem;
using T = StoryPalette::TimeOfDay;

constexpr GenreLook kGenres[] = {
    {"Drama", 0x5B2A86, 0xC0569B, 0xB983FF, 0x2A0E40, E::Masks, T::Dusk},
    {"Comedy", 0xFF8C42, 0xFFD166, 0xFFC93C, 0x7A3B00, E::Masks, T::Day},
    {"Romance", 0xD6336C, 0xFF9EB5, 0xFF7AA2, 0x5C0F2A, E::Heart, T::Day},
    {"Mystery", 0x1B2A4A, 0x2E7D8C, 0x5FD3C9, 0x0A1326, E::Magnifier, T::Night},
    {"Thriller", 0x141B2D, 0x4B5563, 0x3DDCFF, 0x05080F, E::Bolt, T::Night},
    {"Adventure", 0x1E6F5C, 0xF4A259, 0x9BE564, 0x0B2E25, E::Compass, T::Day},
    {"Horror", 0x12060C, 0x6B0F1A, 0xE5383B, 0x050103, E::Moon, T::Night},
    {"Suspense", 0x232946, 0x8C3B5A, 0xF25F5C, 0x0E1020, E::Keyhole, T::Dusk},
};

// Matches the whole word, capitals included; an unknown or empty word gives nullptr, which of()
// has to handle.
const GenreLook* lookOf(const std::string& word) {
    for (const GenreLook& g : kGenres)
        if (word == g.name) return &g;
    return nullptr;
}

}  // namespace

// index counts from 0: in "Romance, Comedy" index 1 gives "Comedy" without its leading space.
std::string StoryPalette::genreWord(const std::string& genreLine, int index) {
    std::istringstream in(genreLine);
    std::string word;
    for (int i = 0; std::getline(in, word, ','); ++i) {
        size_t a = word.find_first_not_of(' '), b = word.find_last_not_of(' ');
        word = a == std::string::npos ? "" : word.substr(a, b - a + 1);
        if (i == index) return word;
    }
    return "";
}

StoryPalette StoryPalette::of(int story) {
    std::string genre = state::GameConstants::getGenre(story);
    const GenreLook* first = lookOf(genreWord(genre, 0));
    const GenreLook* second = lookOf(genreWord(genre, 1));
    // Without a known first genre the first table row, Drama, stands in, so the order of kGenres
    // matters.
    if (!first) first = &kGenres[0];
    StoryPalette p;
    p.top = Color::hex(first->top);
    p.bottom = Color::hex(first->bottom);
    p.accent = Color::hex(second ? second->accent : first->accent);
    p.deep = Color::hex(first->deep);
    p.emblem = first->emblem;
    p.time = first->time;
    // Stories of the same genre still differ: the lower colour leans towards the second genre, a little
    // more for every story number.
    if (second) p.bottom = p.bottom.mix(Color::hex(second->bottom), 0.35f);
    // The weight repeats every four stories: story 4 gets 0, story 5 gets 0.04 and story 7 gets
    // 0.12.
    p.top = p.top.mix(p.accent, 0.04f * static_cast<float>(story % 4));
    return p;
}

}  // namespace art
