#pragma once
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content {

// The lock badge of a story button: on the button's announcement ("DynamicChapterStoryNumber" with story
// and position) for its own position it shows the chapter status of an unlocked story, or the coin price
// of a locked one.
class ChapterUnlockStatusScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ChapterUnlockStatusScript>& t);
    engine::GameObject* chapterStatusObject = nullptr;
    engine::GameObject* unlockCoinObject = nullptr;
    engine::Text* unlockCoinValue = nullptr;
    int currentButtonNumber = 0;

    void onStoryNumber(int story, int position);

    void onEnable() override;
    void onDisable() override;

  private:
    engine::Subscription listener_;
};

}  // namespace content
