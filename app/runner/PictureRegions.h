#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace app {

// The picture behind a live touch camera (a hidden-object level), offered in words: the current view is
// cut into a grid of numbered regions, each described by the parts of the place (PictureLabel) and the
// objects that stand in it. A region whose centre lies under the interface cannot be tapped and is left out.
struct PictureRegions {
    struct Region {
        int number = 0;       // from 1, in reading order
        std::string where;    // "top left", "middle", ...
        engine::Vec2 centre;  // canvas point at its middle
        // Canvas point a tap on the region goes to: where the first object named in it stands (a player
        // who reads "Glasses" there taps the glasses), else its middle.
        engine::Vec2 target;
        std::string words;  // what it shows, or empty
    };
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;

    std::vector<Region> regions;
    float zoom = 1;  // how far the view is zoomed in, 1 at the default size
    bool live = false;

    static PictureRegions take(engine::Engine& engine);
    // The view moves so that a region comes to the middle, then zooms in twice.
    static bool zoomInto(engine::Engine& engine, const Region& region);
};

}  // namespace app
