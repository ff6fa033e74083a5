/*
 * Decides whether a story can be opened and turns a refusal into a notice. Stories split into two
 * kinds: those in an asset bundle depend on download status and cache, the others on their scene
 * being present. ofStory() answers from that split, while ofStoryScene() asks first whether the
 * scene exists now and uses ofStory() to explain why not. The caller passes the resulting reason
 * to tell().
 */
#include "screens/StoryAvailability.h"

#include "content/AssetBundleLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "localization/Notice.h"
#include "state/AssetBundleConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace screens {

using content::AssetBundleLoader;
using state::AssetBundleConstants;

namespace {
// A story with no stored status counts as not downloaded; statuses above IS_DOWNLOADED count as
// downloaded too.
bool downloaded(int story) {
    return state::Prefs::getInt(AssetBundleConstants::bundleStatusKey(story),
                                AssetBundleLoader::NOT_DOWNLOADED) >= AssetBundleLoader::IS_DOWNLOADED;
}
}  // namespace

StoryAvailability::Reason StoryAvailability::ofStory(int story) {
    // The stored status alone is not enough: it can outlive the cached bundle, so both must agree.
    if (AssetBundleConstants::isInAssetBundle(story))
        return downloaded(story) && AssetBundleLoader::isCached(story) ? Reason::Available
                                                                       : Reason::NotDownloaded;
    return engine::Engine::current().sceneExists(state::GameConstants::getSceneName(story))
               ? Reason::Available
               : Reason::NotInThisBuild;
}

StoryAvailability::Reason StoryAvailability::ofStoryScene(int story) {
    if (engine::Engine::current().sceneExists(state::GameConstants::getSceneName(story)))
        return Reason::Available;
    if (!AssetBundleConstants::isInAssetBundle(story)) return Reason::NotInThisBuild;
    // Here the story belongs to a bundle and its scene is absent. Downloaded and cached therefore
    // means the bundle is not open yet, and anything else means a download is needed.
    return ofStory(story) == Reason::Available ? Reason::StillOpening : Reason::NotDownloaded;
}

void StoryAvailability::tell(Reason reason, int story) {
    const std::string scene = state::GameConstants::getSceneName(story);
    switch (reason) {
        case Reason::Available:
            // Available shows nothing, so callers may pass on a result unchecked.
            return;
        case Reason::NotDownloaded:
            engine::Log::info("story " + std::to_string(story) + " cannot open: it is not downloaded");
            localization::Notice::show(notDownloadedTitleKey, notDownloadedMessageKey);
            return;
        case Reason::StillOpening:
            engine::Log::info("story " + std::to_string(story) + " cannot open yet: " + scene +
                              " is still being read from the cache");
            localization::Notice::show(stillOpeningTitleKey, stillOpeningMessageKey);
            return;
        case Reason::NotInThisBuild:
            engine::Log::info("story " + std::to_string(story) + " cannot open: this build has no scene " +
                              scene);
            localization::Notice::show(notInThisBuildTitleKey, notInThisBuildMessageKey);
            return;
    }
}

}  // namespace screens
