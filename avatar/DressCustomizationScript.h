#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/SwatchPanelScript.h"
#include "engine/Sprite.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace avatar {

// The dress panel of the look customization: the buttons "Dress1" to "Dress3" carry the story's three
// dresses (stories 12 to 14 only; every other story gets the empty code) and show the story's dress icons.
// A tap stores the dress as the story's dressSelected, broadcasts "WearDress" with it and moves the outline.
class DressCustomizationScript : public SwatchPanelScript {
  public:
    static void describe(engine::TypeBuilder<DressCustomizationScript>& t);
    std::vector<std::shared_ptr<engine::Sprite>> Story12dressicons;
    std::vector<std::shared_ptr<engine::Sprite>> Story13dressicons;
    std::vector<std::shared_ptr<engine::Sprite>> Story14dressicons;

    void dressSelected(const std::string& dress, engine::GameObject* button);

  protected:
    std::function<void()> wire(engine::Button& button, int index, bool& stop) override;
    bool isStoredChoice(const engine::GameObject& button) const override;

  private:
    const std::vector<std::shared_ptr<engine::Sprite>>* icons(int story) const;
};

}  // namespace avatar
