#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/tools/StoryManifest.h"

namespace art {

class ArtCatalog;
class Canvas;

// The stage figures of the stories' casts, "S" + n + "_" + ID + "_Body" (600 x 1400, transparent): for
// every cast member a manifest names, the look kept here for that story and ID (skin, hair and its cut,
// outfit and its colours, and what the notes give them: glasses, beard, hat, coat, tie, bag, glow). The
// stage's face and mouth drawings go on top of the plain face drawn here.
class CastArt {
  public:
    // Adds the figure of every cast member of the manifests; a member without a look here is reported
    // in missing ("S1_Zoe_Body: ...").
    static void addTo(ArtCatalog& catalog, const std::map<int, StoryManifest>& manifests,
                      std::vector<std::string>& missing);
    // Draws story n's cast member ID on a figure canvas; false when the art code has no look for them.
    static bool drawMember(Canvas& canvas, int story, const std::string& id);
};

}  // namespace art
