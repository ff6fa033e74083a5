#pragma once
#include <string>

#include "engine/bundle/BundleRequest.h"

namespace engine {
class ContentBundle;
}

namespace content {

// What a downloaded story bundle must be before the game keeps it or opens it from the cache: the bundle of
// that story (its manifest names the story), providing only the story's own scenes ("Story" + n + a name
// that does not go on with a digit, never a scene the game ships such as "ChapterSelectionScreen"), with
// scenes and flowcharts that load. A bundle that fails is not kept (a cached one is removed).
class StoryBundleCheck {
  public:
    static bool accepts(const engine::ContentBundle& bundle, int story, std::string& error);
    static bool isOwnSceneName(const std::string& scene, int story);
    // The check of story's bundle, for engine::BundleRequest::get.
    static engine::BundleRequest::Check forStory(int story);
};

}  // namespace content
