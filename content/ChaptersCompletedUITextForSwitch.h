#pragma once
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class Text;
}

namespace content {

// The chapter-count label of story 7: on any button's announcement ("DynamicChapterStoryNumber") of story 7
// it writes story 7's progress x/15 into the text of its own object, whatever the position.
class ChaptersCompletedUITextForSwitch : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ChaptersCompletedUITextForSwitch>& t);
    static constexpr int story = 7;
    static constexpr int chapterCount = 15;

    engine::Text* chapterText = nullptr;
    int currentButtonNumber = 0;

    void onStoryNumber(int storyNumber, int position);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Subscription listener_;
};

}  // namespace content
