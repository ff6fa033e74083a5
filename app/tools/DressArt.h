#pragma once

namespace art {

class ArtCatalog;

// Outfits and accessories bought inside story 2, and the dress screen's backdrop.
//
// "S2_You" + k + "_Base" (k = 1..3): girl k's hair (back) and skin without clothes, the bottom piece of
// her stage figure and of the dress screen's figures; her default dress (the whole girl) covers it, an
// outfit bought in a dress choice lies on it. "S2_YouGalleryleft" and "S2_YouGalleryright": the two
// outfits of the dress choice "S2_YouGallery" (a summer dress and a red silk dress), clothes and shoes
// only. "S2_You_Pin": the golden coffee-cup pin, at its place on the figure's chest. All of these are
// 600 x 1400 pieces of the figure's canvas. "DressScreenBackdrop" (1080 x 1920): the fitting room behind
// the two figures of a dress screen.
class DressArt {
  public:
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
