#pragma once
#include <string>
#include <vector>

namespace art {

class ArtCatalog;

// The stage figures of the story scenes and their changing faces.
//
// A figure is a stack of sprites on the figure's 600 x 1400 canvas: the body (for the heroine, her dress
// picture, a whole girl), then, for the heroine, her head plate "S" + n + "_You" + k + "_Head" (the face
// without eyes, brows and mouth, hiding the face of the dress picture), then the face-and-body drawing
// "Face_" + animation and the mouth drawing "Mouth_" + mouth animation without its "Mouth" prefix. The
// head plates, faces and mouths are cut to the head: kHeadWidth x kHeadHeight pixels whose centre lies
// kHeadRise pixels above the figure's centre. The other characters of a story are whole bodies with such
// a face, "S" + n + "_" + name + "_Body".
class StageArt {
  public:
    static constexpr int kHeadX = 150, kHeadY = 100, kHeadWidth = 300, kHeadHeight = 320;
    static constexpr int kHeadRise = 700 - (kHeadY + kHeadHeight / 2);

    // The face-and-body animations with a drawing of their own (the others show "Face_Idle1").
    static const std::vector<std::string>& faces();
    // The mouth animations, each with its drawing ("MouthNone" gives "Mouth_None").
    static const std::vector<std::string>& mouths();
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
