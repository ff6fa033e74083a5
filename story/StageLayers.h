#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace story {

// Sorting layers of the stage, front to back: "Layer_1_Top", "Layer_2", ... "Layer_12".
class StageLayers {
  public:
    // Moves every sprite renderer below the figure's root (not the root's own) to the layer; the order of
    // the sprites inside the figure is left as it is.
    static void moveFigure(engine::GameObject& root, const std::string& layer);
    // The layer of a slot (0-based) of a command with `slots` slots (6 or 12): the first slot is the
    // furthest back.
    static std::string slotLayer(int slot, int slots);
};

}  // namespace story
