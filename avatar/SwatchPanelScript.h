#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace avatar {

// One choice panel of the look customization (skin, dress, eyes, hair colour, hair style, lips). Each time
// the panel is enabled it takes every button below it, in hierarchy order, looks up the button's value by
// its name and makes a tap on the button apply that value; the selection outline then moves onto the
// tapped button. The tap actions are removed again when the panel is disabled.
class SwatchPanelScript : public engine::Component {
  public:
    engine::Image* outlineImage = nullptr;

    void onEnable() override;
    void onDisable() override;

    // Re-parents the outline to the button, keeping its local placement, so that it frames the button.
    void moveOutline(engine::GameObject* button);

  protected:
    // Prepares one button (index: its position among the panel's buttons) and returns the tap action;
    // an empty action leaves the button without one. Setting stop ends the wiring at this button.
    virtual std::function<void()> wire(engine::Button& button, int index, bool& stop) = 0;
    // The button shows the choice stored for the current story (the outline starts there).
    virtual bool isStoredChoice(const engine::GameObject& /*button*/) const { return false; }
    // Puts an icon into the image of the button's first child.
    static void setIcon(engine::Button& button, const std::shared_ptr<engine::Sprite>& icon);

  private:
    void unwire();
    std::vector<engine::Subscription> listeners_;
};

}  // namespace avatar
