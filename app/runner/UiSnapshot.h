#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace app {

// What a player can see and touch right now: texts and the interactable controls, in drawing order.
struct UiSnapshot {
    struct Control {
        std::string path;
        std::string label;  // the control's own text, if it shows one
        bool isToggle = false;
        bool isOn = false;
    };
    std::vector<std::string> texts;
    std::vector<Control> controls;
    std::vector<std::string> alerts;

    static UiSnapshot take(engine::Engine& engine);
    // Indented tree of active objects with their texts and controls.
    static std::string dumpTree(engine::Engine& engine);
};

}  // namespace app
