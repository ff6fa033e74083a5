#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/tools/StoryManifest.h"

namespace art {

class ArtCatalog;

// The stories' props, "S" + n + "_Prop_" + ID (240 x 240, transparent): every prop a manifest names, drawn
// as the art code describes it for that story and ID (a kind of thing, such as a cup, a note, a book or a
// key, in its colours and with its marks). Props of a downloadable story go into its background pack.
class PropArt {
  public:
    static constexpr int kSize = 240;
    // A prop a manifest names that has no description here is reported in missing.
    static void addTo(ArtCatalog& catalog, const std::map<int, StoryManifest>& manifests,
                      std::vector<std::string>& missing);
};

}  // namespace art
