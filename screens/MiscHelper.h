#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine {
template <class T>
class TypeBuilder;
}

namespace screens {

// Two pointer tests that keep taps on controls from reaching the scene behind them.
//
// The engine has no pointer of its own: an input layer would report where the pointer is and which control
// the last press selected, and install the interface raycaster once per process. Neither presenter does so
// yet, so without a raycaster nothing is hit and without a selection nothing is selected: both tests answer
// false in the game (tests install their own).
class MiscHelper {
  public:
    static void describe(engine::TypeBuilder<MiscHelper>& t);
    // The interface controls under a point of the reference canvas, front first.
    using Raycaster = std::function<std::vector<engine::GameObject*>(engine::Vec2 canvasPoint)>;

    // True when a ray from the current pointer position through the interface layer hits a control.
    static bool IsPointerOverUIObject();
    // True when a control is selected and its grandparent is named "Canvas" or its parent is named
    // "ButtonGroup", "TopPanel" or "PauseObject".
    static bool isPointerOverPauseItems();

    // ---- reported by the input layer ----
    static void setRaycaster(Raycaster raycaster);  // kept across engine restarts
    static void setPointerPosition(engine::Vec2 canvasPoint);
    static engine::Vec2 pointerPosition();
    static void setSelectedObject(engine::GameObject* control);
    // The selected control, or nullptr when none is selected or it no longer exists.
    static engine::GameObject* selectedObject();

    // Forgets the pointer and the selection (every new engine).
    static void resetStatics();
};

}  // namespace screens
