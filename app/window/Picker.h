#pragma once
#include <vector>

#include "app/window/PresenterState.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace app {

// What a tap at a canvas point reaches.
struct Pick {
    enum class Kind {
        None,         // nothing, or something that swallows taps without acting (a panel, a disabled button)
        Control,      // an interactable Button, Toggle, InputField or Dropdown: `object`
        AlertButton,  // the button of the top native alert (while an alert is open nothing else is reachable)
        DropdownOption,  // row `option` of the open drop-down list
        OutsideDropdown  // anywhere else while a drop-down list is open: the tap closes it
    };
    Kind kind = Kind::None;
    engine::GameObject* object = nullptr;
    int option = -1;
};

// Finds what a tap hits, front to back in drawing order. The frontmost element under the point that
// catches taps decides: a raycast-target Image, a RawImage, or a control itself. The tap goes to the
// nearest enabled control on that element or above it in the hierarchy; when that control is not
// interactable, or there is none, the tap is swallowed. Texts and world sprites never catch taps.
class Picker {
  public:
    static Pick pick(engine::Engine& engine, engine::Vec2 canvasPoint, const PresenterState& state = {});
    // The interface elements under a canvas point that catch taps (raycast-target images, raw images,
    // controls), front first; empty when a tap there reaches the world behind the interface.
    static std::vector<engine::GameObject*> uiUnder(engine::Engine& engine, engine::Vec2 canvasPoint);
    // The enabled control component on an object (Button, Toggle, InputField, Dropdown), if any.
    static engine::Component* controlOf(const engine::GameObject& object);
    static bool isInteractable(const engine::Component& control);
};

}  // namespace app
