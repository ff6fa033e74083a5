#pragma once
#include <string>

#include "app/tools/Color.h"

namespace art {

// The colours and motifs of one story, taken from its genre line ("Romance, Comedy"): the first genre
// gives the main colours and the emblem, the second the accent.
struct StoryPalette {
    enum class Emblem { Heart, Masks, Magnifier, Compass, Keyhole, Bolt, Moon };
    enum class TimeOfDay { Day, Dusk, Night };

    Color top;     // gradient start (upper left)
    Color bottom;  // gradient end (lower right)
    Color accent;  // second genre
    Color deep;    // dark ink for outlines and shadows
    Emblem emblem = Emblem::Heart;
    TimeOfDay time = TimeOfDay::Day;

    static StoryPalette of(int story);
    // The first and second genre words of a genre line ("Drama", "Comedy"); empty when absent.
    static std::string genreWord(const std::string& genreLine, int index);
};

}  // namespace art
