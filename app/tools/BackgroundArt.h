#pragma once
#include <string>
#include <vector>

namespace art {

class ArtCatalog;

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
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
