#pragma once

namespace art {

class ArtCatalog;

// The story list's thumbnails "Story" + n + "Thumb" (n = 1..14), 512 x 512: a gradient in the colours of
// the story's genre, scattered light spots, the genre emblem, the title drawn large and the genre line.
class ThumbnailArt {
  public:
    static constexpr int kSize = 512;
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
