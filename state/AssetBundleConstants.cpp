/*
 * Answers which stories come as bundles, builds their names and clears what is kept about them.
 * The bundle name is also the base of the status key, so story 7 uses "story7bundle" and
 * "story7bundle_status".
 */
#include "state/AssetBundleConstants.h"

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/bundle/BundleCache.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace state {

bool AssetBundleConstants::isInAssetBundle(int story) {
    return story >= firstBundledStory && story <= lastBundledStory;
}

std::string AssetBundleConstants::bundleName(int story) { return "story" + std::to_string(story) + "bundle"; }

int AssetBundleConstants::currentStory() { return GameConstants::currentStoryNumber(); }

void AssetBundleConstants::describe(engine::TypeBuilder<AssetBundleConstants>& t) {
    t.name("AssetBundleConstants").op("isInAssetBundle", &isInAssetBundle);
}
static const engine::TypeRegistrar<AssetBundleConstants> registrar;

// The old value is read for the log before the key is deleted; afterwards it would be gone.
void AssetBundleConstants::deleteBundleStatus(int story) {
    engine::Log::info("Story: " + bundleName(story) +
                      " ; Status: " + std::to_string(Prefs::getInt(bundleStatusKey(story))));
    Prefs::deleteKey(bundleStatusKey(story));
}

bool AssetBundleConstants::clearDownloadedBundles() {
    engine::Log::info("Cache cleared");
    const bool emptied = engine::BundleCache::clearCache();
    if (!emptied)
        engine::Log::error("bundles: the cache of downloaded stories could not be emptied completely");
    // Runs over both ends of the range, 6 and 11, and does not depend on emptied, which only
    // decides the error log and the result.
    for (int story = firstBundledStory; story <= lastBundledStory; ++story) deleteBundleStatus(story);
    return emptied;
}

}  // namespace state
