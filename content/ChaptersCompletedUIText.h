#pragma once
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class Text;
}

namespace content {

// A chapter-count label of a story button: on the button's announcement ("DynamicChapterStoryNumber")
// for its own position it writes the story's progress x/30 into the text of its own object. It counts to
// 30 whatever the story; stories of other lengths use the button's own progress text.
class ChaptersCompletedUIText : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ChaptersCompletedUIText>& t);
    static constexpr int chapterCount = 30;

    engine::Text* chapterText = nullptr;
    int currentButtonNumber = 0;

    void onStoryNumber(int story, int position);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Subscription listener_;
};

}  // namespace content
