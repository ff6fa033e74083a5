#pragma once
#include <string>

namespace state {

// Which stories are downloaded content whose images come from the background pack, and what the game
// keeps about their bundles.
class AssetBundleConstants {
  public:
    static constexpr int firstBundledStory = 6;
    static constexpr int lastBundledStory = 11;
    // True for stories 6 to 11.
    static bool isInAssetBundle(int story);

    // "story" + n + "bundle": the bundle of story n on the content server and in the bundle cache.
    static std::string bundleName(int story);
    // bundleName + "_status": how far the download of story n got (0 not downloaded ... 3 loaded).
    static std::string bundleStatusKey(int story);
    // Deletes the status of story n (it reads "not downloaded" afterwards), logging the old value.
    static void deleteBundleStatus(int story);
    // Empties the engine's cache of downloaded story bundles and deletes every bundle story's status with
    // it, so that no story claims to be in a cache that is gone. False when the cache could not be
    // emptied completely (the statuses are deleted all the same).
    static bool clearDownloadedBundles();
};

}  // namespace state
