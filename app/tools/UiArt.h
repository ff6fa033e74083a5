#pragma once

namespace art {

class ArtCatalog;

// The interface pictures the screens use: buttons, the panel background, round icons and badges, the
// download ring, the seasonal decoration, the intro and loading backgrounds and the game's logo.
class UiArt {
  public:
    static constexpr int kIconSize = 128;
    static void addTo(ArtCatalog& catalog);
};

}  // namespace art
