#pragma once

namespace art {

class ArtCatalog;

// The story list's thumbnails "Story" + n + "Thumb" (n = 1..14), 512 x 512: a scene of the story's premise
// (one of its places with the heroine and the one she meets there, as the art code chooses for each
// story), under the title drawn large and the genre line, with the genre emblem in a corner.
class ThumbnailArt {
  public:
    static constexpr int kSize = 512;
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
