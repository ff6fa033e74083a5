#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/tools/Color.h"

namespace art {

// The plan of one hidden-object picture, shared by its drawing and by the scene data that places the
// findable objects on it: the place's furniture (drawn into the picture, each named by a localization key
// of the words that describe it) and the objects standing on the furniture's free spots. Coordinates are
// pixels of the picture (x to the right, y down); the picture is kWidth x kHeight.
struct HOFurniture {
    enum class Kind {
        Window,
        Frame,
        Shelf,
        Bed,
        Sofa,
        Dresser,
        Table,
        Desk,
        Rug,
        Plant,
        Boxes,
        Lamp,
        Board,
        Counter,
        WallShelf,
        Lockers,
        Bench,
        Curtain,
        Chandelier,
        Pedestal,
        Fridge,
        Stove,
        Pegboard,
        Car,
        Tree,
        Blanket,
        Bush,
        Pond,
        Railing,
        Lights,
        Umbrella,
        Towel,
        Skyline,
        Sea
    };
    Kind kind;
    float x, y, w, h;
    Color color;
    std::string label;  // localization key of the words for the text presenter; empty: not described
};

struct HOSpot {
    float x, y;       // where an object stands: the middle of its bottom edge
    float maxHeight;  // how tall an object there may be
};

struct HOPlaced {
    std::string object;  // scene name and localization key ("Teddy Bear")
    float x, y;          // centre of the object in the picture
    float scale;         // of the 200-pixel drawing
    bool mirrorHint;
};

struct HOLevelPlan {
    enum class Place { Room, Study, Shop, Hall, Kitchen, Garage, Lockers, Park, Rooftop, Beach };
    int level = 0;
    Place place = Place::Room;
    uint32_t seed = 0;
    Color wall, floor, accent;
    bool night = false;
    std::string keyObject;
    std::vector<HOFurniture> furniture;
    std::vector<HOSpot> spots;
    std::vector<HOPlaced> objects;
};

class HiddenObjectLevels {
  public:
    static constexpr int kLevels = 24;
    static constexpr int kWidth = 2160;
    static constexpr int kHeight = 3840;
    static constexpr int kObjectsPerLevel = 14;
    // The same plan on every call: everything is drawn from the level's seed.
    static HOLevelPlan plan(int level);
    static std::string pictureName(int level);
    // The free spots of a piece of furniture where objects can stand.
    static std::vector<HOSpot> spotsOf(const HOFurniture& furniture);
};

}  // namespace art
