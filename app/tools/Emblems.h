#pragma once
#include "app/tools/Canvas.h"
#include "app/tools/StoryPalette.h"

namespace art {

// The simple genre symbols of the thumbnails: a heart, theatre masks, a magnifier, a compass, a keyhole,
// a lightning bolt and a crescent moon.
class Emblems {
  public:
    // size is about the emblem's radius; ink is its main colour, accent its details.
    static void draw(Canvas& canvas, StoryPalette::Emblem emblem, Point centre, float size, Color ink,
                     Color accent);
};

}  // namespace art
