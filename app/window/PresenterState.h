#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

namespace app {

// The world camera: world units (y up) to canvas pixels. The canvas centre shows `centre`, and the
// canvas height spans twice `orthographicSize` units; the default of 9.6 makes one unit 100 canvas
// pixels, so a sprite of 100 pixels per unit shows at its own pixel size.
struct WorldCamera {
    engine::Vec2 centre;
    float orthographicSize = 9.6f;
};

// What the presenter itself adds to the picture of the scene graph: the control held down, the field
// being typed into (with the caret's blink phase), the open drop-down list. The pointers are compared
// with live objects only; the presenter clears them when their objects go away.
struct PresenterState {
    const engine::GameObject* pressed = nullptr;
    bool alertButtonPressed = false;
    const engine::InputField* editing = nullptr;
    bool caretVisible = false;
    const engine::Dropdown* openDropdown = nullptr;
    WorldCamera camera;
};

}  // namespace app
