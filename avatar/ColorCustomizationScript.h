#pragma once
#include <string>

#include "avatar/AvatarCustomizationConstants.h"
#include "avatar/SwatchPanelScript.h"

namespace avatar {

// A colour panel of the look customization: the buttons "Color1" to "Color6" carry the palette's swatch
// colours. A tap broadcasts the palette's change event with the colour code, stores the code and the
// swatch number for the current story and moves the outline onto the button. Buttons with other names
// get the empty code and do nothing.
class ColorCustomizationScript : public SwatchPanelScript {
  public:
    // The outline field, inherited by the four colour panels.
    static void describe(engine::TypeBuilder<ColorCustomizationScript>& t);
    virtual AvatarCustomizationConstants::Palette palette() const = 0;
    // The tap on a swatch with code c and number (its row in the swatch table).
    void colorSelected(const std::string& code, int number, engine::GameObject* button);

  protected:
    std::function<void()> wire(engine::Button& button, int index, bool& stop) override;
    bool isStoredChoice(const engine::GameObject& button) const override;
};

}  // namespace avatar
