#pragma once
#include <string>

#include "app/tools/Figure.h"

namespace art {

class ArtCatalog;

// The heroines.
//
// Stories 1 to 11: three ready-made girls per story, each a full figure named after her default dress,
// "S" + n + "_You" + k + "Dress_Default" (k = 1..3), the image the heroine's dress piece shows for the
// chosen girl k.
//
// Stories 12 to 14: one heroine built from layered pieces of the figure's 600 x 1400 canvas: the dresses
// "S" + n + "_You" + k + "Dress_Default" (k = 1..3, the codes of the dress swatches), and the pieces
// "S" + n + "_You_" + Skin, Face, Eye, EyeLine, Lip, EyeClosed, Hair0..Hair3 and Hair0Back..Hair3Back
// (hair style numbers 0 to 3). The speech dialog's portraits "S" + n + "PhoneYou" + s for the skin colour
// numbers s = 1..6, and the customization icons "S" + n + "_DressIcon" + k and "S" + n + "_HairIcon" + style.
class HeroineArt {
  public:
    static constexpr int kPortraitSize = 400;
    static constexpr int kIconSize = 160;

    // The look of girl k (1..3) of story n (1..11).
    static FigureLook readyMadeLook(int story, int girl);
    // Dress k (1..3) of story n (12..14).
    static DressLook customDress(int story, int dress);
    // The colour of swatch number (1..6) of a colour column of the look tables.
    static Color skinSwatch(int number);
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
