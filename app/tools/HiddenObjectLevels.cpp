/*
 * Turns a level number into the full plan of one picture. A table row gives the colours and one of
 * ten layouts, the layout appends furniture at pixel positions through a Planner, and the
 * furniture then yields the spots on which objects are placed. Layout, choice of objects,
 * shuffling and sizing share one seeded generator, so their order is part of the result: one more
 * or one fewer draw changes everything drawn after it.
 */
#include "app/tools/HiddenObjectLevels.h"

#include <algorithm>
#include <cmath>

#include "app/tools/HiddenObjectIcons.h"
#include "app/tools/SeededRandom.h"

namespace art {

namespace {

using Kind = HOFurniture::Kind;
using Place = HOLevelPlan::Place;
// The width as a float, for comparison with the spots' float coordinates.
constexpr float W = HiddenObjectLevels::kWidth;

// One row of the table below, read as kPlaces[level - 1]. The layout functions also test level
// numbers directly (17 for the attic, 14 for the diner), so a row that moves needs those tests
// changed with it. The key object must be spelled exactly as in HiddenObjectIcons::names(),
// because plan() takes it without a check.
struct Level {
    Place place;
    uint32_t wall, floor, accent;
    bool night;
    const char* keyObject;
};

// The 24 places, in the order of their titles (localization keys "1" to "24").
const Level kPlaces[HiddenObjectLevels::kLevels] = {
    {Place::Lockers, 0xB8D4E3, 0x9AA5B1, 0xE0557F, false, "Backpack"},        // 1 the locker room
    {Place::Study, 0xE8D9C0, 0x8B5E3C, 0x2E7D32, false, "Book"},              // 2 the school library
    {Place::Shop, 0xF6E7C8, 0xD8CFC2, 0xF2994A, false, "Cupcake"},            // 3 the cafeteria
    {Place::Room, 0xF4C7D9, 0xA9825A, 0x7E57C2, false, "Teddy Bear"},         // 4 the messy bedroom
    {Place::Study, 0xDDEFEA, 0xB7C4C9, 0x00897B, false, "Magnifying Glass"},  // 5 the science lab
    {Place::Hall, 0x3A2956, 0x2B2233, 0xF2C94C, true, "Crown"},               // 6 prom night
    {Place::Shop, 0xF3E1C7, 0x9C8C7A, 0x8B5E3C, false, "Coffee Cup"},         // 7 the coffee shop
    {Place::Study, 0xDCE3EA, 0x6D7B88, 0x1565C0, false, "Phone"},             // 8 the office desk
    {Place::Room, 0xF0E4D0, 0xB07D4F, 0xE07A5F, true, "Candle"},              // 9 the cosy apartment
    {Place::Shop, 0xFCE4EC, 0xE8D8C8, 0xD81B60, false, "Cupcake"},            // 10 the bakery
    {Place::Park, 0x8FD3F5, 0x7CB342, 0xE53935, false, "Umbrella"},           // 11 picnic in the park
    {Place::Rooftop, 0x1A2344, 0x5D4E60, 0xFFB300, true, "Balloon"},          // 12 the rooftop party
    {Place::Study, 0xF1E9D2, 0xA1887F, 0x388E3C, false, "Globe"},             // 13 the classroom
    {Place::Shop, 0xFFF3E0, 0xC62828, 0xFFC107, false, "Hat"},                // 14 Mc Grants
    {Place::Room, 0xD7E3F0, 0x8D6E63, 0x3949AB, true, "Letter"},              // 15 the dormitory
    {Place::Study, 0x4E342E, 0x3E2723, 0xD4AF37, true, "Key"},                // 16 the secret study
    {Place::Room, 0xBCA58A, 0x7B5E45, 0x8D6E63, false, "Flashlight"},         // 17 the dusty attic
    {Place::Hall, 0xE8E1D5, 0x9E9487, 0x8D6E63, false, "Mask"},               // 18 the old museum
    {Place::Room, 0xF8E1E7, 0xC9A27E, 0xC2185B, false, "Lipstick"},           // 19 the dressing room
    {Place::Kitchen, 0xE3F2E8, 0xD7CCC8, 0x43A047, false, "Scissors"},        // 20 the kitchen
    {Place::Shop, 0x2F3B52, 0x5B4636, 0xFF7043, true, "Headphones"},          // 21 Vedozore Zidu
    {Place::Garage, 0xB0BEC5, 0x78909C, 0xF4511E, false, "Hammer"},           // 22 the garage
    {Place::Beach, 0x81D4FA, 0xF5DEB3, 0x00ACC1, false, "Seashell"},          // 23 the beach house
    {Place::Hall, 0xF3E5AB, 0xC9B37E, 0xAD1457, true, "Ring"},                // 24 the ballroom
};

// The layouts' way to write into a plan. It keeps a reference to the plan, so the plan must
// outlive it, and it owns the generator.
class Planner {
  public:
    Planner(HOLevelPlan& plan, uint32_t seed) : plan_(plan), random_(seed) {}
    // Each call advances the shared generator, so adding one to a layout also changes that level's
    // objects and their sizes.
    float r(float lo, float hi) { return random_.range(lo, hi); }
    // Returned by reference so that plan() continues the same sequence after the layout; a copy
    // would leave the generator here where it was.
    SeededRandom& random() { return random_; }
    // x and y are the top left corner. The order of the calls is the order of the furniture and
    // therefore of its spots, which the shuffle in plan() starts from.
    void add(Kind kind, float x, float y, float w, float h, Color color, const std::string& label = "") {
        plan_.furniture.push_back({kind, x, y, w, h, color, label});
    }
    // The colours are read from the plan at the time of the call, so plan() must set them before
    // it runs a layout.
    Color wall() const { return plan_.wall; }
    Color floor() const { return plan_.floor; }
    Color accent() const { return plan_.accent; }

  private:
    HOLevelPlan& plan_;
    SeededRandom random_;
};

// Callers pass negative shades too: 0.35 for the shelves of level 16, -0.1 for some tables.
Color wood(float shade = 0) { return Color::hex(0x8B5E3C).darker(shade); }

// Serves levels 4, 9, 15, 17 and 19. The shared pieces stay the same and the level number picks
// the variants.
void room(Planner& p, int level) {
    bool attic = level == 17, dressing = level == 19, dorm = level == 15;
    // One draw moves three pieces together: the window's left edge lies between 190 and 310, the
    // bed's between 140 and 260 and the painting's top between 320 and 440.
    float s = p.r(-60, 60);
    p.add(Kind::Window, 250 + s, 450, 760, 820, Color::hex(0xFFFFFF), "HO_PLACE_WINDOW");
    p.add(Kind::Frame, 1200, 380 + s, 420, 320, p.accent(), "HO_PLACE_PAINTING");
    p.add(Kind::Frame, 1700, 520, 300, 380, p.accent().lighter(0.3f), "");
    // Ends at y 2450 (1000 + 1450), as do the lamps (1600 + 850) and the plain dresser (1950 +
    // 500), so pieces of different height share one base line.
    p.add(Kind::Shelf, 1280, 1000, 720, 1450, wood(0.1f), "HO_PLACE_SHELF");
    if (dressing) {
        p.add(Kind::Dresser, 150, 1900, 900, 560, Color::hex(0xF8F1EC), "HO_PLACE_DRESSING_TABLE");
        p.add(Kind::Frame, 350, 1350, 500, 520, Color::hex(0xD4AF37), "HO_PLACE_MIRROR");
    } else if (attic) {
        p.add(Kind::Boxes, 150, 1900, 700, 560, Color::hex(0xC8A165), "HO_PLACE_BOXES");
        p.add(Kind::Lamp, 950, 1650, 160, 800, Color::hex(0xFFE08A), "");
    } else {
        p.add(Kind::Dresser, 150, 1950, 700, 500, wood(0.05f), "HO_PLACE_DRESSER");
        p.add(Kind::Lamp, 950, 1600, 160, 850, Color::hex(0xFFE08A), "");
    }
    // Sofa and bed give their spots at the same fractions, so the swap keeps their number. Only
    // the bed follows the shift s.
    if (level == 9)
        p.add(Kind::Sofa, 250, 2600, 1300, 600, p.accent(), "HO_PLACE_SOFA");
    else
        p.add(Kind::Bed, 200 + s, 2550, 1350, 650, p.accent(), dorm ? "HO_PLACE_BUNK" : "HO_PLACE_BED");
    p.add(Kind::Rug, 300, 3300, 1500, 380, p.accent().lighter(0.35f), "HO_PLACE_RUG");
    p.add(Kind::Plant, 1750, 2700, 260, 520, Color::hex(0x43A047), "HO_PLACE_PLANT");
    p.add(Kind::Boxes, 1620, 3250, 420, 330, Color::hex(0xC8A165), "HO_PLACE_BOXES");
    // Gives the attic a third pile of boxes and with it one more spot.
    if (attic) p.add(Kind::Boxes, 1650, 2000, 400, 450, Color::hex(0xB08D57), "");
}

// Serves levels 2, 5, 8, 13 and 16. Nothing is drawn at random here, and the board and the frame
// that replace each other have no spots, so these levels share the same 18 spots and differ in
// objects through their seeds.
void study(Planner& p, int level) {
    bool lab = level == 5, classroom = level == 13, office = level == 8;
    p.add(Kind::Shelf, 80, 650, 720, 1800, wood(level == 16 ? 0.35f : 0.1f), "HO_PLACE_BOOKSHELF");
    p.add(Kind::Shelf, 1360, 650, 720, 1800, wood(level == 16 ? 0.35f : 0.1f), "HO_PLACE_BOOKSHELF");
    if (classroom || lab)
        p.add(Kind::Board, 860, 500, 440, 700, Color::hex(lab ? 0xFFFFFF : 0x2F4F3E), "HO_PLACE_BOARD");
    else
        p.add(Kind::Frame, 880, 520, 400, 520, p.accent(), "HO_PLACE_PAINTING");
    // Fits the gap between the shelves, which end at x 800 and start again at 1360, and starts
    // below the board, whose lower edge is at y 1200.
    p.add(Kind::Window, 880, 1250, 400, 600, Color::hex(0xFFFFFF), "HO_PLACE_WINDOW");
    p.add(Kind::Desk, 380, 2650, 1400, 520, wood(0.2f), office ? "HO_PLACE_DESK" : "HO_PLACE_TABLE");
    p.add(Kind::Rug, 250, 3350, 1650, 360, p.accent().lighter(0.3f), "HO_PLACE_RUG");
    p.add(Kind::Plant, 100, 2750, 240, 560, Color::hex(0x2E7D32), "HO_PLACE_PLANT");
    p.add(Kind::Boxes, 1800, 3000, 300, 360, Color::hex(0xC8A165), "HO_PLACE_BOXES");
    p.add(Kind::Lamp, 880, 1950, 140, 500, Color::hex(0xFFE08A), "");
}

// Serves levels 3, 7, 10, 14 and 21 with one set of positions; level 14 changes only colours.
void shop(Planner& p, int level) {
    bool diner = level == 14;
    p.add(Kind::Board, 150, 300, 800, 500, Color::hex(diner ? 0xC62828 : 0x2F4F3E), "HO_PLACE_MENU");
    p.add(Kind::Window, 1200, 300, 800, 800, Color::hex(0xFFFFFF), "HO_PLACE_WINDOW");
    // The left shelves are 400 pixels apart and the lower one is 350 above the counter, which
    // leaves room for objects up to 170 pixels tall between them.
    p.add(Kind::WallShelf, 120, 1150, 950, 40, wood(), "HO_PLACE_WALL_SHELF");
    p.add(Kind::WallShelf, 120, 1550, 950, 40, wood(), "HO_PLACE_WALL_SHELF");
    p.add(Kind::WallShelf, 1200, 1500, 840, 40, wood(), "HO_PLACE_WALL_SHELF");
    p.add(Kind::Counter, 80, 1900, 2000, 560, diner ? Color::hex(0xB0BEC5) : wood(0.15f), "HO_PLACE_COUNTER");
    p.add(Kind::Table, 200, 2900, 700, 380, diner ? Color::hex(0xECEFF1) : wood(-0.1f), "HO_PLACE_TABLE");
    p.add(Kind::Table, 1250, 3050, 700, 380, diner ? Color::hex(0xECEFF1) : wood(-0.1f), "HO_PLACE_TABLE");
    p.add(Kind::Plant, 1850, 2550, 240, 480, Color::hex(0x43A047), "HO_PLACE_PLANT");
    p.add(Kind::Rug, 500, 3550, 1200, 220, p.accent().lighter(0.4f), "");
}

// Serves levels 6, 18 and 24. The museum stands its objects on pedestals and benches, the other
// two on tables and beside plants.
void hall(Planner& p, int level) {
    bool museum = level == 18;
    // The two curtains mirror each other: 420 pixels wide at x 0 and at 1740, which is 2160 - 420.
    p.add(Kind::Curtain, 0, 0, 420, 2450, p.accent().darker(0.2f), "HO_PLACE_CURTAIN");
    p.add(Kind::Curtain, 1740, 0, 420, 2450, p.accent().darker(0.2f), "HO_PLACE_CURTAIN");
    // With an empty label the museum's chandelier stays in the furniture but gets no description
    // in the scene.
    p.add(Kind::Chandelier, 780, 0, 600, 700, Color::hex(0xF2C94C), museum ? "" : "HO_PLACE_CHANDELIER");
    p.add(Kind::Frame, 520, 850, 460, 560, Color::hex(0xD4AF37), "HO_PLACE_PAINTING");
    p.add(Kind::Frame, 1180, 850, 460, 560, Color::hex(0xD4AF37), "HO_PLACE_PAINTING");
    if (museum) {
        // Steps of 650 pixels put the three spots at x 450, 1100 and 1750.
        for (float x : {300.0f, 950.0f, 1600.0f})
            p.add(Kind::Pedestal, x, 2000, 300, 460, Color::hex(0xF5F5F5), "HO_PLACE_PEDESTAL");
        p.add(Kind::Pedestal, 650, 2950, 300, 480, Color::hex(0xF5F5F5), "HO_PLACE_PEDESTAL");
        p.add(Kind::Pedestal, 1250, 3050, 300, 480, Color::hex(0xF5F5F5), "HO_PLACE_PEDESTAL");
        p.add(Kind::Pedestal, 1750, 3000, 300, 480, Color::hex(0xF5F5F5), "HO_PLACE_PEDESTAL");
        p.add(Kind::Bench, 150, 3450, 700, 250, wood(0.2f), "HO_PLACE_BENCH");
        p.add(Kind::Bench, 1250, 3550, 700, 230, wood(0.2f), "HO_PLACE_BENCH");
    } else {
        p.add(Kind::Table, 150, 2250, 800, 420, Color::hex(0xFFFFFF), "HO_PLACE_TABLE");
        p.add(Kind::Table, 1200, 2250, 800, 420, Color::hex(0xFFFFFF), "HO_PLACE_TABLE");
        p.add(Kind::Table, 600, 3100, 950, 460, Color::hex(0xFFFFFF), "HO_PLACE_TABLE");
        p.add(Kind::Plant, 120, 3000, 260, 560, Color::hex(0x2E7D32), "HO_PLACE_PLANT");
        p.add(Kind::Plant, 1800, 3000, 260, 560, Color::hex(0x2E7D32), "HO_PLACE_PLANT");
    }
    p.add(Kind::Rug, 300, 3500, 1560, 280, p.accent(), "");
}

// The level is unnamed because a single level uses this layout; the parameter keeps the signature
// equal to that of the other layouts.
void kitchen(Planner& p, int) {
    p.add(Kind::WallShelf, 150, 700, 900, 40, wood(), "HO_PLACE_WALL_SHELF");
    p.add(Kind::Window, 1200, 400, 760, 700, Color::hex(0xFFFFFF), "HO_PLACE_WINDOW");
    p.add(Kind::WallShelf, 150, 1150, 900, 40, wood(), "HO_PLACE_WALL_SHELF");
    // The spot on top, (360, 1300), is about 153 pixels from the wall shelf's nearest one, (330,
    // 1150), just beyond the 130 that plan() demands, so both can be used.
    p.add(Kind::Fridge, 80, 1300, 560, 1150, Color::hex(0xECEFF1), "HO_PLACE_FRIDGE");
    p.add(Kind::Counter, 700, 1900, 1380, 560, Color::hex(0xFFFFFF), "HO_PLACE_COUNTER");
    // Its lower edge, 1700 + 200, meets the counter's top at y 1900; moving one means moving the
    // other.
    p.add(Kind::Stove, 1000, 1700, 500, 200, Color::hex(0x37474F), "HO_PLACE_STOVE");
    p.add(Kind::Table, 350, 2900, 1400, 450, wood(-0.1f), "HO_PLACE_TABLE");
    p.add(Kind::Plant, 1850, 2650, 240, 480, Color::hex(0x43A047), "HO_PLACE_PLANT");
    p.add(Kind::Rug, 400, 3550, 1300, 220, p.accent().lighter(0.4f), "");
}

void garage(Planner& p, int) {
    p.add(Kind::Pegboard, 150, 450, 1100, 800, Color::hex(0xD7B98E), "HO_PLACE_PEGBOARD");
    p.add(Kind::WallShelf, 1400, 600, 650, 40, Color::hex(0x607D8B), "HO_PLACE_WALL_SHELF");
    p.add(Kind::WallShelf, 1400, 1000, 650, 40, Color::hex(0x607D8B), "HO_PLACE_WALL_SHELF");
    // The kind decides the spots and the label only the words: a workbench gets the four spots of
    // a desk.
    p.add(Kind::Desk, 150, 1950, 1150, 500, wood(0.1f), "HO_PLACE_WORKBENCH");
    p.add(Kind::Boxes, 1450, 1850, 550, 600, Color::hex(0xC8A165), "HO_PLACE_BOXES");
    p.add(Kind::Car, 350, 2700, 1500, 750, p.accent(), "HO_PLACE_CAR");
    p.add(Kind::Boxes, 1750, 3300, 330, 330, Color::hex(0xB08D57), "HO_PLACE_BOXES");
    p.add(Kind::Rug, 300, 3600, 1300, 150, Color::hex(0x546E7A), "");
}

// The locker block is a single piece of furniture; spotsOfFurniture() divides it into nine
// columns.
void lockers(Planner& p, int) {
    p.add(Kind::Window, 300, 250, 1560, 380, Color::hex(0xFFFFFF), "HO_PLACE_WINDOW");
    p.add(Kind::Lockers, 60, 800, 2040, 1650, p.accent(), "HO_PLACE_LOCKERS");
    p.add(Kind::Bench, 250, 2750, 1650, 380, wood(-0.1f), "HO_PLACE_BENCH");
    p.add(Kind::Boxes, 120, 3250, 420, 380, Color::hex(0xC8A165), "HO_PLACE_BOXES");
    p.add(Kind::Plant, 1850, 3150, 220, 480, Color::hex(0x43A047), "HO_PLACE_PLANT");
    p.add(Kind::Rug, 700, 3450, 1000, 240, Color::hex(0x90A4AE), "");
}

void park(Planner& p, int) {
    p.add(Kind::Tree, 0, 500, 900, 1500, Color::hex(0x43A047), "HO_PLACE_TREE");
    // Runs to x 2200, 40 pixels past the picture's edge, but its spots at x 1750 and 1480 stay
    // well inside.
    p.add(Kind::Tree, 1300, 350, 900, 1650, Color::hex(0x388E3C), "HO_PLACE_TREE");
    p.add(Kind::Bush, 850, 1650, 500, 360, Color::hex(0x558B2F), "HO_PLACE_BUSH");
    p.add(Kind::Bench, 1150, 2150, 900, 420, wood(), "HO_PLACE_BENCH");
    p.add(Kind::Pond, 100, 2200, 900, 420, Color::hex(0x4FC3F7), "HO_PLACE_POND");
    p.add(Kind::Blanket, 350, 2900, 1400, 600, p.accent(), "HO_PLACE_BLANKET");
    p.add(Kind::Bush, 100, 3450, 450, 330, Color::hex(0x689F38), "HO_PLACE_BUSH");
    p.add(Kind::Bush, 1700, 3350, 420, 380, Color::hex(0x689F38), "HO_PLACE_BUSH");
}

// Skyline, lights and railing give no spots, so the objects stand on the tables, sofa, boxes and
// bench or next to the furniture in front.
void rooftop(Planner& p, int) {
    p.add(Kind::Skyline, 0, 700, 2160, 1100, Color::hex(0x2E3A5C), "HO_PLACE_SKYLINE");
    p.add(Kind::Lights, 0, 250, 2160, 500, Color::hex(0xFFD54F), "HO_PLACE_LIGHTS");
    p.add(Kind::Railing, 0, 1650, 2160, 400, Color::hex(0x90A4AE), "");
    p.add(Kind::Table, 150, 2250, 800, 420, Color::hex(0xECEFF1), "HO_PLACE_TABLE");
    p.add(Kind::Sofa, 1150, 2250, 950, 480, p.accent(), "HO_PLACE_SOFA");
    p.add(Kind::Plant, 60, 2950, 260, 560, Color::hex(0x2E7D32), "HO_PLACE_PLANT");
    p.add(Kind::Table, 700, 3000, 900, 420, wood(-0.1f), "HO_PLACE_TABLE");
    p.add(Kind::Boxes, 1750, 3250, 350, 380, Color::hex(0xC8A165), "HO_PLACE_BOXES");
    p.add(Kind::Bench, 550, 3580, 900, 220, wood(0.1f), "HO_PLACE_BENCH");
}

void beach(Planner& p, int) {
    p.add(Kind::Sea, 0, 1000, 2160, 500, Color::hex(0x0288D1), "HO_PLACE_SEA");
    p.add(Kind::Umbrella, 1250, 1400, 800, 1100, p.accent(), "HO_PLACE_UMBRELLA");
    p.add(Kind::Towel, 1150, 2450, 900, 400, p.accent().lighter(0.3f), "HO_PLACE_TOWEL");
    p.add(Kind::Railing, 0, 1750, 1000, 400, Color::hex(0xFFFFFF), "");
    p.add(Kind::Table, 100, 2200, 800, 420, Color::hex(0xFFFFFF), "HO_PLACE_DECK_TABLE");
    p.add(Kind::Plant, 900, 2850, 240, 520, Color::hex(0x2E7D32), "HO_PLACE_PLANT");
    // A blanket labelled as a towel: it gets the blanket's four spots instead of the towel's two.
    p.add(Kind::Blanket, 250, 3100, 1150, 500, Color::hex(0xFFCA28), "HO_PLACE_TOWEL");
    p.add(Kind::Boxes, 1650, 3200, 380, 380, Color::hex(0xC8A165), "HO_PLACE_BOXES");
    p.add(Kind::Boxes, 1800, 2150, 300, 300, Color::hex(0x26C6DA), "HO_PLACE_COOLER");
    // A bush's spot lies 20 pixels below it, here at y 3840, exactly the picture's lower edge. A
    // lower position would push objects out of the picture.
    p.add(Kind::Bush, 1450, 3620, 420, 200, Color::hex(0x9CCC65), "HO_PLACE_DUNE_GRASS");
}

// Derives the spots from the rectangle alone, so they follow when a piece is moved or resized.
// Spots are neither clipped to the picture nor compared with each other here; plan() does the
// filtering.
std::vector<HOSpot> spotsOfFurniture(const HOFurniture& f) {
    std::vector<HOSpot> out;
    // Takes x as a fraction of the piece's width, but y as a finished picture coordinate.
    auto at = [&](float fx, float y, float maxH) { out.push_back({f.x + f.w * fx, y, maxH}); };
    switch (f.kind) {
        case Kind::Window:
            at(0.25f, f.y + f.h + 30, 150);
            at(0.75f, f.y + f.h + 30, 150);
            break;
        case Kind::Shelf:
            // Four boards at fifths of the height, alternating left and right. A study shelf at
            // (80, 650), 720 x 1800, gives (296, 1010), (584, 1370), (296, 1730) and (584, 2090).
            for (int i = 1; i <= 4; ++i)
                at(i % 2 ? 0.3f : 0.7f, f.y + f.h * static_cast<float>(i) / 5.0f, 170);
            break;
        case Kind::Bed:
        case Kind::Sofa:
            at(0.3f, f.y + f.h * 0.45f, 170);
            at(0.7f, f.y + f.h * 0.45f, 170);
            break;
        case Kind::Dresser:
            at(0.25f, f.y, 170);
            at(0.75f, f.y, 170);
            break;
        case Kind::Table:
        case Kind::Desk:
            // Three spots on the top edge and one at the foot. The narrowest tables, 700 wide,
            // still keep 210 pixels between the upper ones.
            at(0.2f, f.y, 170);
            at(0.5f, f.y, 170);
            at(0.8f, f.y, 170);
            at(0.5f, f.y + f.h, 150);
            break;
        case Kind::Rug:
            // A rug lies flat, so objects stand within its area and not on its top edge.
            at(0.3f, f.y + f.h * 0.6f, 170);
            at(0.72f, f.y + f.h * 0.5f, 170);
            break;
        case Kind::Plant:
            // The spot is beside the plant, on the side with room: a plant at x 1750 gets 1660 to
            // its left, one at x 100 with width 240 gets 430 to its right.
            out.push_back({f.x > 300 ? f.x - 90 : f.x + f.w + 90, f.y + f.h, 150});
            break;
        case Kind::Boxes:
            at(0.5f, f.y, 160);
            break;
        case Kind::Counter:
            for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) at(fx, f.y, 170);
            break;
        case Kind::WallShelf:
            at(0.2f, f.y, 150);
            at(0.55f, f.y, 150);
            at(0.85f, f.y, 150);
            break;
        case Kind::Lockers:
            // Columns 1, 4 and 7 of nine, counted from 0, at two heights each. With x 60 and width
            // 2040 a column is about 226.7 wide, so the middles are at x 400, 1080 and 1760.
            for (int i : {1, 4, 7}) {
                float lw = f.w / 9;
                out.push_back({f.x + lw * (static_cast<float>(i) + 0.5f), f.y + f.h * 0.42f, 160});
                out.push_back({f.x + lw * (static_cast<float>(i) + 0.5f), f.y + f.h * 0.8f, 160});
            }
            break;
        case Kind::Bench:
            at(0.25f, f.y, 170);
            at(0.7f, f.y, 170);
            at(0.5f, f.y + f.h, 140);
            break;
        case Kind::Pedestal:
            at(0.5f, f.y, 180);
            break;
        case Kind::Fridge:
            at(0.5f, f.y, 160);
            break;
        case Kind::Stove:
            at(0.3f, f.y, 150);
            break;
        case Kind::Pegboard:
            at(0.2f, f.y + f.h * 0.55f, 160);
            at(0.55f, f.y + f.h * 0.45f, 160);
            at(0.85f, f.y + f.h * 0.8f, 160);
            break;
        case Kind::Car:
            at(0.45f, f.y + f.h * 0.12f, 150);
            at(0.15f, f.y + f.h + 10, 140);
            break;
        case Kind::Tree:
            at(0.5f, f.y + f.h + 40, 170);
            at(0.2f, f.y + f.h * 0.45f, 140);
            break;
        case Kind::Blanket:
            at(0.2f, f.y + f.h * 0.5f, 170);
            at(0.45f, f.y + f.h * 0.75f, 170);
            at(0.7f, f.y + f.h * 0.45f, 170);
            at(0.88f, f.y + f.h * 0.85f, 160);
            break;
        case Kind::Bush:
            at(0.5f, f.y + f.h + 20, 160);
            break;
        case Kind::Pond:
            at(0.85f, f.y + f.h * 0.95f, 150);
            break;
        case Kind::Umbrella:
            at(0.35f, f.y + f.h - 10, 160);
            break;
        case Kind::Towel:
            at(0.3f, f.y + f.h * 0.6f, 170);
            at(0.7f, f.y + f.h * 0.5f, 170);
            break;
        // Frames, lamps, boards, curtains, chandeliers, railings, lights, skyline and sea hold no
        // objects. A new kind also ends here until it gets a case.
        default:
            break;
    }
    return out;
}

}  // namespace

// Gives other code the same spots that plan() uses.
std::vector<HOSpot> HiddenObjectLevels::spotsOf(const HOFurniture& f) { return spotsOfFurniture(f); }

std::string HiddenObjectLevels::pictureName(int level) { return "HO_Level" + std::to_string(level); }

// Works in a fixed order: colours, furniture, spots, choice of objects, shuffle, placement. Each
// step reads what the one before it stored.
HOLevelPlan HiddenObjectLevels::plan(int level) {
    HOLevelPlan plan;
    // A level outside 1 to 24 gives the default plan, recognisable by level 0 and its empty lists.
    if (level < 1 || level > kLevels) return plan;
    const Level& l = kPlaces[level - 1];
    plan.level = level;
    plan.place = l.place;
    // Differs for each level: 7936 for level 1, 190073 for level 24. Another formula would
    // rearrange the objects of the levels.
    plan.seed = 7919u * static_cast<uint32_t>(level) + 17u;
    plan.wall = Color::hex(l.wall);
    plan.floor = Color::hex(l.floor);
    plan.accent = Color::hex(l.accent);
    plan.night = l.night;
    plan.keyObject = l.keyObject;
    Planner p(plan, plan.seed);
    switch (l.place) {
        case Place::Room:
            room(p, level);
            break;
        case Place::Study:
            study(p, level);
            break;
        case Place::Shop:
            shop(p, level);
            break;
        case Place::Hall:
            hall(p, level);
            break;
        case Place::Kitchen:
            kitchen(p, level);
            break;
        case Place::Garage:
            garage(p, level);
            break;
        case Place::Lockers:
            lockers(p, level);
            break;
        case Place::Park:
            park(p, level);
            break;
        case Place::Rooftop:
            rooftop(p, level);
            break;
        case Place::Beach:
            beach(p, level);
            break;
    }
    for (const HOFurniture& f : plan.furniture)
        for (const HOSpot& s : spotsOfFurniture(f)) plan.spots.push_back(s);

    // The objects: the key object and others drawn from the whole set, each on a free spot of its own.
    std::vector<std::string> pool = HiddenObjectIcons::names();
    // The key object goes first, so it gets the first usable spot even when the spots run out
    // later.
    std::vector<std::string> chosen = {plan.keyObject};
    // Draws again after a duplicate. The second condition ends the loop when the set holds fewer
    // than 14 names, where it would otherwise never finish.
    while (chosen.size() < static_cast<size_t>(kObjectsPerLevel) && chosen.size() < pool.size()) {
        const std::string& candidate =
            pool[static_cast<size_t>(p.random().below(static_cast<int>(pool.size())))];
        if (std::find(chosen.begin(), chosen.end(), candidate) == chosen.end()) chosen.push_back(candidate);
    }
    // Indices are shuffled instead of the spots, so plan.spots keeps the furniture's order.
    std::vector<size_t> order(plan.spots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A Fisher-Yates shuffle written out by hand, since the result of std::shuffle may differ
    // between standard libraries and the plan must not.
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(p.random().below(static_cast<int>(i)))]);
    std::vector<HOSpot> used;
    // next moves on with every spot tried, i only when an object is placed. If the spots run out
    // first, the plan has fewer objects.
    for (size_t i = 0, next = 0; i < chosen.size() && next < order.size(); ++next) {
        const HOSpot& s = plan.spots[order[next]];
        // An object at full scale reaches 100 pixels to either side, so 120 keeps it inside the
        // picture.
        bool crowded = s.x < 120 || s.x > W - 120;
        // Compares with the spots already taken. In the park the right tree's spot (1750, 2040)
        // and the bench's (1780, 2150) are about 114 apart, so whichever comes first in the
        // shuffled order rules out the other.
        for (const HOSpot& u : used) crowded = crowded || std::hypot(u.x - s.x, u.y - s.y) < 130;
        if (crowded) continue;
        used.push_back(s);
        // Drawn only for spots that are used. The cap of 170 also applies to pedestals, which
        // allow 180.
        float height = std::min(s.maxHeight, 170.0f) * p.r(0.72f, 1.0f);
        // Scale 1 stands for 170 pixels of height. The smallest limit in use, 140, gives at least
        // 100.8 / 170, about 0.59, so the lower bound matters only for smaller spots.
        float scale = std::clamp(height / 170.0f, 0.45f, 1.0f);
        bool mirror = s.x > W * 0.7f;  // markers near the right edge point the other way
        // A spot marks the bottom edge but an object is placed by its centre, half of the scaled
        // 200-pixel drawing higher: at scale 0.8 a spot at y 2150 gives 2070.
        plan.objects.push_back({chosen[i++], s.x, s.y - 100 * scale, scale, mirror});
    }
    return plan;
}

}  // namespace art
