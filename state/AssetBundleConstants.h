#pragma once

namespace state {

// Which stories are downloaded content whose images come from the background pack.
class AssetBundleConstants {
  public:
    static constexpr int firstBundledStory = 6;
    static constexpr int lastBundledStory = 11;
    // True for stories 6 to 11.
    static bool isInAssetBundle(int story);
};

}  // namespace state
