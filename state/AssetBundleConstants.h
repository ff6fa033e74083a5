#pragma once
#include <string>

#include "state/ProgressKey.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace state {

// Which stories are downloaded content whose images come from the background pack, and what the game
// keeps about their bundles.
class AssetBundleConstants {
    static int currentStory();

  public:
    static void describe(engine::TypeBuilder<AssetBundleConstants>& t);
    static constexpr int firstBundledStory = 6;
    static constexpr int lastBundledStory = 11;
    // True for stories 6 to 11.
    static bool isInAssetBundle(int story);

    // "story" + n + "bundle": the bundle of story n on the content server and in the bundle cache.
    static std::string bundleName(int story);

    // ---- progress keys (see KeyTable; story 0 is the current story) ----
    static inline KeyTable keys{"AssetBundleConstants", &AssetBundleConstants::currentStory};
    // How far the download of story n got (0 not downloaded ... 3 loaded), stored as bundleName + "_status".
    static inline const StoryKey<int> bundleStatus{
        keys, "bundleStatus", 0, [](int s) -> std::string { return bundleName(s) + "_status"; }};
    static std::string bundleStatusKey(int story) { return bundleStatus.key(story); }
    // Deletes the status of story n (it reads "not downloaded" afterwards), logging the old value.
    static void deleteBundleStatus(int story);
    // Empties the engine's cache of downloaded story bundles and deletes every bundle story's status with
    // it, so that no story claims to be in a cache that is gone. False when the cache could not be
    // emptied completely (the statuses are deleted all the same).
    static bool clearDownloadedBundles();
};

}  // namespace state
