#pragma once

namespace ads {
// Registers the ad manager, the ads-starting-soon countdown and the consent popup for scene data, and the
// ad manager's entry points as static operations.
void registerAds();
}  // namespace ads
