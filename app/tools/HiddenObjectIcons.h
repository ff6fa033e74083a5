#pragma once
#include <string>
#include <vector>

namespace art {

class ArtCatalog;
class Canvas;

// The findable objects of the hidden-object pictures, one flat drawing each ("HO_" + the object's name
// without spaces, 200 x 200, transparent), and the three markers of a level: the hint ring, the find
// sparkle and the wrong-tap cross.
class HiddenObjectIcons {
  public:
    static constexpr int kSize = 200;
    // The objects' scene names, which are also their localization keys ("Teddy Bear").
    static const std::vector<std::string>& names();
    static std::string pictureName(const std::string& object);
    // Draws one object on a kSize x kSize canvas; false for an unknown name.
    static bool draw(const std::string& object, Canvas& canvas);
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
