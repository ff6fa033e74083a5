#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace app {

// The story stage in words: the background and prop shown, and every figure placed on stage with its
// position, the way it faces (and whom), its face-and-body animation and mouth. Empty when no stage is
// loaded.
struct StageSnapshot {
    struct Figure {
        std::string name;    // the name shown for the character (the heroine's chosen name)
        std::string object;  // the figure's object name
        int position = -1;
        bool facingRight = false;              // towards the higher positions
        std::string facing;                    // the nearest figure it faces, or ""
        std::string face;                      // face-and-body animation
        std::string mouth;                     // mouth animation
        bool talking = false;                  // its line is being written
        std::string layer;                     // sorting layer of its pieces
        std::string dress;                     // the picture on its dress piece, if it has one
        std::vector<std::string> accessories;  // the accessory pieces shown, by object name
    };
    bool present = false;
    std::string background;  // image name(s) on the shown background objects
    std::string prop;
    std::vector<Figure> figures;  // by position

    static StageSnapshot take(engine::Engine& engine);
    // "Stage: background S2_BG_Cafe, prop S2_Prop_Latte" and one line per figure.
    std::string describe() const;
};

}  // namespace app
