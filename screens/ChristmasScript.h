#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace screens {

// The seasonal decoration of the story selection screen. When the screen starts: with the seasonal switch
// on (ChristmasStart = 1) the background of "StorySelectionScreen" (its first child) shows decorationBG and
// the second decoration layer appears; with it off the first decoration layer is hidden. In both cases the
// background is tinted white and the images of chapterImages are hidden.
class ChristmasScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ChristmasScript>& t);
    static inline const std::string screenObjectName = "StorySelectionScreen";

    engine::GameObject* Decorations = nullptr;  // its first two children are the decoration layers
    std::vector<engine::Image*> chapterImages;
    engine::Image* BG = nullptr;
    std::shared_ptr<engine::Sprite> decorationBG;

    void start() override;
};

}  // namespace screens
