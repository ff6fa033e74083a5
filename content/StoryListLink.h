#pragma once
#include "engine/Engine.h"

namespace content {

// What the story buttons and the download queue need of the story selection screen's controller
// (SceneManagerScript): opening a story. The controller derives from this as well as from
// engine::Component, so the story content code reaches it without depending on the screens.
class StoryListLink {
  public:
    virtual ~StoryListLink() = default;

    // Opens story n: its chapter list, its unlock offer, or for a bundle story that is not downloaded yet
    // its download. isStoryLoaded tells that the story's bundle is already in memory.
    virtual void loadLevelSelection(int storyNumber, bool isStoryLoaded) = 0;

    // The controller of the loaded story selection screen; nullptr when that screen is not loaded.
    static StoryListLink* live() {
        if (!engine::Engine::hasCurrent()) return nullptr;
        return engine::Engine::current().findComponent<StoryListLink>(true);
    }
};

}  // namespace content
