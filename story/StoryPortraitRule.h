#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace flow {
class SayDialog;
}

namespace story {

// The story scenes' rule for the speech dialog's portrait element, which every speaking command relies on:
//  - in stories 12 and up, a portrait given for the heroine (the name shown in the dialog contains "you",
//    in any case) is replaced by her own portrait "S" + n + "PhoneYou" + skin colour number, a built-in
//    image or, from story 14 on, the file allbackgrounds/<that name>.png of the persistent data folder; when
//    neither exists the element is shown without a picture;
//  - another given portrait is shown and remembered as the dialog's current portrait;
//  - without a portrait the element is hidden in stories 1 to 11 (left as it is from story 12 on), and the
//    story text goes back to its starting width and position;
//  - while the element is shown on a dialog that fits its text to the portrait, the story text is narrowed
//    by the portrait's width on the side of the portrait.
class StoryPortraitRule {
  public:
    static void install();
    static void apply(flow::SayDialog& dialog, std::shared_ptr<engine::Sprite> portrait);
    // The heroine's own portrait in story n for the stored skin colour; null when there is none.
    static std::shared_ptr<engine::Sprite> heroinePortrait(int story);
    static std::string heroinePortraitName(int story);
};

}  // namespace story
