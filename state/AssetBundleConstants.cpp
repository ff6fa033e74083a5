#include "state/AssetBundleConstants.h"

namespace state {

bool AssetBundleConstants::isInAssetBundle(int story) {
    return story >= firstBundledStory && story <= lastBundledStory;
}

}  // namespace state
