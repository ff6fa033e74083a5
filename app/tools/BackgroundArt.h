#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/tools/StoryManifest.h"

namespace art {

class ArtCatalog;
class Canvas;
class TextPainter;

// Story backgrounds "S" + n + "_BG_" + place for the built-in stories (1 to 5 and 12 to 14), 1080 x 1920:
// flat illustrated scenes of a cafe, a street, a home, a school hallway and a park, lit by the time of
// day of the story's genre, with the place's name small in the top left corner. The downloadable stories'
// backgrounds are drawn the same way into their background packs.
class BackgroundArt {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static const std::vector<int>& stories();
    static const std::vector<std::string>& places();
    // The downloadable stories (6 to 11), whose backgrounds go into their background packs, and their places.
    static const std::vector<int>& packStories();
    static const std::vector<std::string>& packPlaces();
    // The generic places of the stories without a manifest, and every place the manifests name (a place
    // the art code has no description of is reported in missing).
    static void addTo(ArtCatalog& catalog, const std::map<int, StoryManifest>& manifests,
                      std::vector<std::string>& missing);
    // Draws story n's place ID on a kWidth x kHeight canvas: a place of its manifest as the art code
    // describes it, or one of the generic places; false when there is no such drawing.
    static bool drawPlace(Canvas& canvas, TextPainter& text, int story, const std::string& id);
};

}  // namespace art
