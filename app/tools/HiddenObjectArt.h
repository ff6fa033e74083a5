#pragma once

namespace art {

class ArtCatalog;
class Canvas;
struct HOLevelPlan;

// The pictures of the 24 hidden-object levels ("HO_Level" + k, 2160 x 3840, opaque: twice the screen in
// each direction): flat places (rooms, shops, halls, a garage, a park, a rooftop, a beach) whose furniture
// follows the level's plan and is cluttered with small things, so that the findable objects standing on
// the free spots blend in. The findable objects themselves are separate pictures (HiddenObjectIcons).
class HiddenObjectArt {
  public:
    static void drawLevel(const HOLevelPlan& plan, Canvas& canvas);
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
