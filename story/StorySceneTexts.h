#pragma once
#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/TypeRegistry.h"
#include "story/StoryTextLocalizer.h"

namespace story {

// The story texts of a scene without a story session (a downloaded story's placeholder opening): when it
// is enabled, every flowchart and character of its scene shows its texts in the player's language, and a
// change of language puts the new texts in place.
class StorySceneTexts : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StorySceneTexts>& t);
    void onEnable() override;
    void onDisable() override;

  private:
    StoryTextLocalizer texts_;
    engine::Subscription listener_;
};

}  // namespace story
