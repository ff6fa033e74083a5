#pragma once
#include <memory>
#include <vector>

#include "avatar/SwatchPanelScript.h"
#include "engine/Sprite.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace avatar {

// The hair style panel of the look customization: the buttons "Hair1" to "Hair4" carry the styles 0 to 3
// (any other name 100) and show the story's hair icons; in stories 12 to 14 a button beyond the story's
// icons is hidden and the buttons after it are left alone. A tap broadcasts "HairStyleChange" with the
// style, stores it for the current story and moves the outline.
class HairStyleCustomizationScript : public SwatchPanelScript {
  public:
    static void describe(engine::TypeBuilder<HairStyleCustomizationScript>& t);
    std::vector<std::shared_ptr<engine::Sprite>> Story12hairicons;
    std::vector<std::shared_ptr<engine::Sprite>> Story13hairicons;
    std::vector<std::shared_ptr<engine::Sprite>> Story14hairicons;

    void hairStyleSelected(int style, engine::GameObject* button);

  protected:
    std::function<void()> wire(engine::Button& button, int index, bool& stop) override;
    bool isStoredChoice(const engine::GameObject& button) const override;

  private:
    const std::vector<std::shared_ptr<engine::Sprite>>* icons(int story) const;
};

}  // namespace avatar
