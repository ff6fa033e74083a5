/*
 * Paints the hidden object levels as procedural scenes and registers one picture per level, along
 * with the icons. A Painter takes a level plan and works from back to front: the room or
 * landscape, the furniture in plan order, loose decoys on the ground, and last a few decoys beside
 * each free spot. One random stream, seeded from the plan, feeds sizes, colours and positions
 * throughout, so adding, removing or reordering a draw changes what is painted after it. The decoy
 * helpers consult the plan's free spots and leave them uncovered, since these are the places where
 * objects stand.
 */
#include "app/tools/HiddenObjectArt.h"

#include <algorithm>
#include <cmath>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Canvas.h"
#include "app/tools/HiddenObjectIcons.h"
#include "app/tools/HiddenObjectLevels.h"
#include "app/tools/SeededRandom.h"

namespace art {

namespace {

using Kind = HOFurniture::Kind;
using Place = HOLevelPlan::Place;
constexpr float W = HiddenObjectLevels::kWidth;
constexpr float H = HiddenObjectLevels::kHeight;
// The y of the line where wall meets floor indoors. y grows downwards, so the wall lies above it
// at smaller values and the floor runs from here to H.
constexpr float kFloor = 2450;

Color hex(uint32_t c) { return Color::hex(c); }

// The border is the same shape grown by line and painted first in a darker tone. It therefore lies
// outside s, and the visible result is line units larger on each side than the shape passed in.
void outlined(Canvas& c, const Shape& s, Color fill, float line = 6) {
    c.paint(s.grown(line), fill.darker(0.45f));
    c.paint(s, fill);
}

// Holds references to the canvas and the plan, so it must not outlive either. It is filled by
// brace initialization, which makes the order of the fields matter.
struct Painter {
    Canvas& c;
    const HOLevelPlan& plan;
    SeededRandom random;

    // Takes one draw from the random stream per call. The 12 has to match the length of the table.
    // Mixing in a little of the plan's accent ties the decoys to the colours of the level.
    Color clutterColor() {
        static const uint32_t colors[] = {0xE0557F, 0x2E86AB, 0xF2C94C, 0x66BB6A, 0x7E57C2, 0xFF8A65,
                                          0x26A69A, 0xFFFFFF, 0x8D6E63, 0x5C6BC0, 0xEF5350, 0xFFCA28};
        Color base = hex(colors[random.below(12)]);
        return base.mix(plan.accent, 0.15f);
    }
    // Whether a small thing at x on a surface at y would cover a free spot.
    bool onSpot(float x, float y, float half) const {
        // A spot blocks a wide, low box around itself: 85 units plus half the thing's width to
        // each side, but less than 60 up or down. With half = 50 and a spot at x = 1000, things
        // centred strictly between 865 and 1135 are refused. The height limit keeps a spot on one
        // shelf from clearing the shelves above and below it.
        for (const HOSpot& s : plan.spots)
            if (std::fabs(s.x - x) < half + 85 && std::fabs(s.y - y) < 60) return true;
        return false;
    }
    // A small decoy standing on a surface: a jar, a box, a vase, a stack of plates or a potted herb.
    void trinket(float x, float base, float size) {
        // Drawn before the switch, so a colour is taken from the stream even for the plates and
        // the potted herb, which use fixed colours. In each shape base is the y of the bottom
        // edge, and the shape is built upwards from there.
        Color col = clutterColor();
        switch (random.below(6)) {
            case 0:
                outlined(c, Shape::roundRect(x - size * 0.3f, base - size, size * 0.6f, size, size * 0.12f),
                         col, 4);
                // The lid is 16 high but starts only 14 above the jar, so it overlaps the body by
                // 2 and leaves no gap.
                outlined(c, Shape::rect(x - size * 0.34f, base - size - 14, size * 0.68f, 16), hex(0x8D6E63),
                         3);
                break;
            case 1:
                outlined(c, Shape::rect(x - size * 0.45f, base - size * 0.7f, size * 0.9f, size * 0.7f), col,
                         4);
                c.paint(Shape::rect(x - size * 0.45f, base - size * 0.45f, size * 0.9f, 8),
                        col.darker(0.25f));
                break;
            case 2:
                // Belly and neck are united before outlining, so the border runs around the whole
                // vase and not across the join. The belly reaches up to 0.8 of size and the neck
                // starts at 0.7, which makes them overlap.
                outlined(c,
                         Shape::ellipse({x, base - size * 0.4f}, size * 0.32f, size * 0.4f)
                             .unite(Shape::rect(x - size * 0.12f, base - size, size * 0.24f, size * 0.3f)),
                         col, 4);
                break;
            case 3:
                // The plates ignore size in their height: centres lie 10, 26 and 42 above the
                // base, so the stack is 52 high. Only the width follows size.
                for (int i = 0; i < 3; ++i)
                    outlined(c, Shape::ellipse({x, base - 10 - static_cast<float>(i) * 16}, size * 0.5f, 10),
                             hex(0xF5F5F5), 3);
                break;
            case 4:
                outlined(c,
                         Shape::polygon({{x - size * 0.3f, base - size * 0.45f},
                                         {x + size * 0.3f, base - size * 0.45f},
                                         {x + size * 0.22f, base},
                                         {x - size * 0.22f, base}}),
                         hex(0xC1673E), 4);
                c.paint(Shape::circle({x, base - size * 0.7f}, size * 0.3f)
                            .unite(Shape::circle({x - size * 0.2f, base - size * 0.55f}, size * 0.2f)),
                        hex(0x43A047));
                break;
            default:
                // Three upright books placed 0.28 of size apart. Each is at most 0.26 wide, so
                // their fills do not overlap, and the row stays within about 0.42 of size on
                // either side of x. Each book draws a colour of its own.
                for (int i = 0; i < 3; ++i) {
                    float bw = size * random.range(0.18f, 0.26f), bh = size * random.range(0.7f, 1.0f);
                    float bx = x - size * 0.4f + static_cast<float>(i) * size * 0.28f;
                    outlined(c, Shape::rect(bx, base - bh, bw, bh), clutterColor(), 3);
                }
                break;
        }
    }
    // Decoys along a surface from x0 to x1 at height y, leaving the free spots clear. The gap is the
    // widest space between two of them; they stand closer than that so that the objects hide among them.
    void clutter(float x0, float x1, float y, float size, float gap) {
        // The step is the halved gap plus a random part of up to the same amount. A gap of 160
        // thus gives steps from 80 to 160 between centres, never more than the caller asked for
        // unless a spot is skipped.
        gap *= 0.5f;
        for (float x = x0 + random.range(0, gap); x < x1 - size * 0.5f; x += gap + random.range(0, gap)) {
            // The step in the loop header still runs after continue, so a refused place is passed
            // over and the row goes on beyond the spot.
            if (onSpot(x, y, size * 0.5f)) continue;
            trinket(x, y, size * random.range(0.7f, 1.0f));
        }
    }
    // Fills a shelf from left to right with spines standing on y, each 28 to 52 wide and from 0.55
    // of maxH up to the full height. Around a free spot it advances in steps of 40 and draws a new
    // size each time until a book fits clear of the spot.
    void books(float x0, float x1, float y, float maxH) {
        for (float x = x0; x < x1;) {
            float bw = random.range(28, 52), bh = maxH * random.range(0.55f, 1.0f);
            if (onSpot(x + bw / 2, y, bw / 2)) {
                x += 40;
                continue;
            }
            // Checked after the width is known, so the last book does not stick out of the shelf;
            // the rest of the row stays empty.
            if (x + bw > x1) break;
            Color col = clutterColor().darker(random.range(0.0f, 0.3f));
            c.paint(Shape::rect(x, y - bh, bw, bh), col);
            // A light band across the spine at 0.8 of the book's height.
            c.paint(Shape::rect(x, y - bh * 0.8f, bw, 6), col.lighter(0.4f));
            x += bw + random.range(0, 6);
        }
    }

    // ---- the base of the place ----
    void windowSky(float x, float y, float w, float h) {
        // Night replaces both gradient colours and puts a moon where the day has two joined
        // circles as a cloud. The sizes follow the shorter side of the window, so they suit narrow
        // and wide panes alike. It paints only the sky; frame and bars are left to the caller.
        Color top = plan.night ? hex(0x0B1230) : hex(0x6EC1F2),
              bottom = plan.night ? hex(0x2D3A6B) : hex(0xDDF3FF);
        c.paint(Shape::rect(x, y, w, h), Paint::vertical(y, top, y + h, bottom));
        if (plan.night)
            c.paint(Shape::circle({x + w * 0.7f, y + h * 0.3f}, std::min(w, h) * 0.1f), hex(0xF4F1DE));
        else
            c.paint(Shape::circle({x + w * 0.3f, y + h * 0.35f}, std::min(w, h) * 0.12f)
                        .unite(Shape::circle({x + w * 0.4f, y + h * 0.33f}, std::min(w, h) * 0.09f)),
                    colors::white.withAlpha(0.9f));
    }
    // Paints wall stripes, a darker lower panel of 300 units and then the floor. Tiles take
    // nothing from the random stream while floorboards do, so changing the floor type of a place
    // also changes the decoys painted later.
    void indoor() {
        Color wall = plan.wall;
        c.paint(Shape::rect(0, 0, W, kFloor), wall);
        for (float x = 0; x < W; x += 180) c.paint(Shape::rect(x, 0, 60, kFloor - 300), wall.darker(0.04f));
        c.paint(Shape::rect(0, kFloor - 300, W, 300), wall.darker(0.12f));
        c.paint(Shape::rect(0, kFloor - 310, W, 18), wall.darker(0.25f));
        bool tiles = plan.place == Place::Hall || plan.place == Place::Kitchen || plan.place == Place::Shop;
        Color floor = plan.floor;
        c.paint(Shape::rect(0, kFloor, W, H - kFloor), floor);
        if (tiles) {
            // Dark tiles go over the plain floor colour to make a chequerboard. Even rows start at
            // x = 0 and odd rows at 230, and both advance by 460, leaving one light tile between
            // two dark ones.
            for (float y = kFloor; y < H; y += 230)
                for (float x = (static_cast<int>((y - kFloor) / 230) % 2) * 230.0f; x < W; x += 460)
                    c.paint(Shape::rect(x, y, 230, 230), floor.darker(0.12f));
        } else {
            // Each pass draws the seam at the bottom of a board and then the end joints in the 110
            // units above it. The random start and spacing keep the joints of neighbouring boards
            // from lining up.
            for (float y = kFloor + 110; y < H; y += 110) {
                c.paint(Shape::rect(0, y, W, 6), floor.darker(0.22f));
                for (float x = random.range(0, 500); x < W; x += random.range(450, 700))
                    c.paint(Shape::rect(x, y - 110, 6, 110), floor.darker(0.18f));
            }
        }
        // Painted after the floor so that it covers the upper ends of the tiles and board joints.
        c.paint(Shape::rect(0, kFloor, W, 30), wall.darker(0.35f));
        if (plan.level == 17) {  // the attic's sloping roof beams
            c.paint(Shape::polygon({{0, 0}, {700, 0}, {0, 900}}), wall.darker(0.3f));
            c.paint(Shape::polygon({{W, 0}, {W - 700, 0}, {W, 900}}), wall.darker(0.3f));
            for (float x : {500.0f, 1080.0f, 1660.0f})
                c.paint(Shape::rect(x - 30, 0, 60, 260), hex(0x6D4C41));
        }
    }
    // Outdoors the plan's wall colour serves as the day sky and its floor colour as the ground.
    // Night ignores the wall colour. Stars and clouds take different numbers of draws, so
    // switching plan.night also moves the decoys.
    void outdoor() {
        bool night = plan.night;
        // The horizon is 1000 at the beach, 1800 on the rooftop and 1500 in the park. Sky, ground
        // and ground details are all measured from it.
        float horizon = plan.place == Place::Beach ? 1000 : plan.place == Place::Rooftop ? 1800 : 1500;
        Color top = night ? hex(0x0B1230) : plan.wall,
              bottom = night ? hex(0x3B2C6B) : plan.wall.lighter(0.6f);
        c.paint(Shape::rect(0, 0, W, horizon), Paint::vertical(0, top, horizon, bottom));
        if (night) {
            // Stars stay in the upper 70 percent of the sky, clear of the horizon.
            for (int i = 0; i < 90; ++i)
                c.paint(
                    Shape::circle({random.range(0, W), random.range(0, horizon * 0.7f)}, random.range(2, 5)),
                    colors::white.withAlpha(random.range(0.4f, 0.9f)));
            c.paint(Shape::circle({W * 0.78f, 260}, 110), hex(0xF4F1DE));
        } else {
            c.paint(Shape::circle({W * 0.8f, 250}, 150), hex(0xFFF3B0));
            for (int i = 0; i < 4; ++i) {
                Point p{random.range(150, W - 300), random.range(150, horizon * 0.5f)};
                float r = random.range(70, 110);
                c.paint(Shape::circle(p, r)
                            .unite(Shape::circle({p.x + r, p.y + 20}, r * 0.8f))
                            .unite(Shape::circle({p.x - r, p.y + 25}, r * 0.7f)),
                        colors::white.withAlpha(0.9f));
            }
        }
        Color ground = plan.floor;
        c.paint(Shape::rect(0, horizon, W, H - horizon), ground);
        if (plan.place == Place::Park) {
            // A hill behind the park: the ellipse is centred 40 below the horizon, and the
            // intersection keeps just the part down to 10 below it. With a horizon of 1500 the top
            // is at 1320 and the cut at 1510.
            c.paint(
                Shape::ellipse({500, horizon + 40}, 900, 220).intersect(Shape::rect(0, 0, W, horizon + 10)),
                ground.darker(0.15f));
            for (int i = 0; i < 160; ++i) {
                // Blades start 80 below the horizon, so none stand in the sky although each is 34
                // high.
                float x = random.range(0, W), y = random.range(horizon + 80, H);
                c.paint(Shape::polygon({{x, y}, {x + 10, y - 34}, {x + 20, y}}), ground.darker(0.18f));
            }
        } else if (plan.place == Place::Rooftop) {
            for (float y = horizon + 120; y < H; y += 120)
                c.paint(Shape::rect(0, y, W, 8), ground.darker(0.25f));
        } else {  // the beach: ripples in the sand, the deck of the house on the left
            for (int i = 0; i < 70; ++i) {
                // Ripples begin 550 below the horizon, at y = 1550, which leaves the band above
                // them plain. The deck and house come afterwards and cover the ripples they meet.
                float x = random.range(0, W), y = random.range(horizon + 550, H);
                c.paint(Shape::capsule({x, y}, {x + 60, y}, 4), ground.darker(0.12f));
            }
            c.paint(Shape::rect(0, 1600, 1050, 1150), hex(0xBCAAA4));
            for (float y = 1600; y < 2750; y += 100) c.paint(Shape::rect(0, y, 1050, 8), hex(0x8D6E63));
            c.paint(Shape::rect(0, 300, 500, 1300), hex(0xFFFFFF));
            // Subtracting the inner rectangle leaves a trim of 30 units along the top and the
            // right side only. The left side is the edge of the picture and the bottom stands on
            // the deck at 1600.
            c.paint(Shape::rect(0, 300, 500, 1300).subtract(Shape::rect(0, 330, 470, 1270)), hex(0xB0BEC5));
            windowSky(120, 600, 260, 400);
        }
    }

    // ---- the furniture ----
    void piece(const HOFurniture& f) {
        const float x = f.x, y = f.y, w = f.w, h = f.h;
        Color col = f.color;
        switch (f.kind) {
            case Kind::Window:
                c.paint(Shape::roundRect(x - 30, y - 30, w + 60, h + 60, 12), hex(0xFFFFFF));
                windowSky(x, y, w, h);
                c.paint(Shape::rect(x + w / 2 - 10, y, 20, h), hex(0xF7F3EE));
                c.paint(Shape::rect(x, y + h / 2 - 10, w, 20), hex(0xF7F3EE));
                c.paint(Shape::rect(x - 60, y + h + 10, w + 120, 34), hex(0xE8DED3));
                // The decoys stand on the sill, 2 units below its upper edge, and are painted over
                // the lower part of the panes.
                clutter(x - 40, x + w + 40, y + h + 12, 90, 160);
                break;
            case Kind::Frame:
                outlined(c, Shape::rect(x, y, w, h), col, 10);
                c.paint(Shape::rect(x + 30, y + 30, w - 60, h - 60), hex(0xBFE3F7));
                c.paint(
                    Shape::polygon(
                        {{x + 30, y + h - 30}, {x + w * 0.4f, y + h * 0.45f}, {x + w * 0.65f, y + h - 30}}),
                    hex(0x66BB6A));
                c.paint(Shape::polygon({{x + w * 0.45f, y + h - 30},
                                        {x + w * 0.7f, y + h * 0.55f},
                                        {x + w - 30, y + h - 30}}),
                        hex(0x388E3C));
                c.paint(Shape::circle({x + w * 0.72f, y + h * 0.3f}, std::min(w, h) * 0.08f), hex(0xFFF3B0));
                break;
            case Kind::Shelf: {
                outlined(c, Shape::rect(x, y, w, h), col);
                c.paint(Shape::rect(x + 24, y + 24, w - 48, h - 48), col.darker(0.3f));
                // Five compartments of equal height, with books in the upper four. by is the
                // bottom of compartment i; for h = 1500 the boards come at 300, 600 and so on, and
                // books may be up to 240 high, which keeps them clear of the board above.
                for (int i = 1; i <= 5; ++i) {
                    float by = y + h * static_cast<float>(i) / 5.0f;
                    if (i < 5)
                        books(x + 30, x + w - 30, by, h / 5 - 60);
                    else  // the bottom compartment: boxes, jars and plants
                        clutter(x + 40, x + w - 40, by - 8, std::min(140.0f, h / 5 - 60), 110);
                    // The board goes on after the contents and covers the lowest 8 units of the
                    // books. The things in the bottom compartment are placed at by - 8 instead, on
                    // its upper edge.
                    c.paint(Shape::rect(x, by - 8, w, 26), col.lighter(0.1f));
                }
                break;
            }
            case Kind::WallShelf:
                c.paint(Shape::rect(x, y, w, h), col);
                c.paint(Shape::polygon({{x + 60, y + h}, {x + 120, y + h}, {x + 60, y + h + 60}}),
                        col.darker(0.3f));
                c.paint(Shape::polygon({{x + w - 120, y + h}, {x + w - 60, y + h}, {x + w - 60, y + h + 60}}),
                        col.darker(0.3f));
                clutter(x + 20, x + w - 20, y + 2, 110, 120);
                break;
            case Kind::Bed:
            case Kind::Sofa: {
                // Bed and sofa share one build. The first shape is a headboard 120 wide for a bed
                // and a back across the full width for a sofa; the pillow is for the bed alone and
                // starts at x + 150, just past the headboard.
                bool bed = f.kind == Kind::Bed;
                Color frame = bed ? hex(0x8B5E3C) : col.darker(0.25f);
                outlined(c, Shape::roundRect(x, y, bed ? 120 : w, h, 30), frame);
                outlined(c, Shape::roundRect(x, y + h * 0.35f, w, h * 0.5f, 40), bed ? hex(0xF5F5F5) : col);
                outlined(c, Shape::roundRect(x + 40, y + h * 0.45f, w - 80, h * 0.4f, 30),
                         bed ? col.lighter(0.2f) : col.lighter(0.12f));
                if (bed)
                    outlined(c, Shape::roundRect(x + 150, y + h * 0.2f, 300, h * 0.22f, 30), hex(0xFFFFFF));
                c.paint(Shape::rect(x + 30, y + h * 0.85f, 40, h * 0.15f)
                            .unite(Shape::rect(x + w - 70, y + h * 0.85f, 40, h * 0.15f)),
                        frame.darker(0.2f));
                break;
            }
            case Kind::Dresser:
                outlined(c, Shape::rect(x, y, w, h), col);
                for (int i = 0; i < 3; ++i) {
                    // The drawers share h - 60 between them. For h = 660 they start at y + 40, 240
                    // and 440 and are 180 high, which leaves 20 between them; the knob sits 90
                    // below the top, in the middle of the drawer.
                    float dy = y + 40 + static_cast<float>(i) * (h - 60) / 3;
                    c.paint(Shape::rect(x + 30, dy, w - 60, (h - 60) / 3 - 20), col.darker(0.12f));
                    c.paint(Shape::circle({x + w / 2, dy + (h - 60) / 6 - 10}, 14), hex(0xD4AF37));
                }
                clutter(x + 10, x + w - 10, y, 100, 140);
                break;
            case Kind::Table:
            case Kind::Desk: {
                bool desk = f.kind == Kind::Desk;
                outlined(c, Shape::rect(x, y, w, 50), col);
                // A desk stands on two cabinets, each 0.3 of the width, with knee room between
                // them. A table has two plain legs. The top and the decoys are the same for both.
                if (desk) {
                    outlined(c, Shape::rect(x + 20, y + 50, w * 0.3f, h - 50), col.darker(0.1f));
                    outlined(c, Shape::rect(x + w * 0.7f - 20, y + 50, w * 0.3f, h - 50), col.darker(0.1f));
                } else {
                    c.paint(Shape::rect(x + 40, y + 50, 40, h - 50)
                                .unite(Shape::rect(x + w - 80, y + 50, 40, h - 50)),
                            col.darker(0.3f));
                }
                clutter(x + 10, x + w - 10, y, 100, 130);
                break;
            }
            case Kind::Rug:
                c.paint(Shape::ellipse({x + w / 2, y + h / 2}, w / 2, h / 2), col);
                c.paint(Shape::ring({x + w / 2, y + h / 2}, std::min(w, h) * 0.3f, 14), col.darker(0.2f));
                break;
            case Kind::Plant:
                outlined(c,
                         Shape::polygon({{x + w * 0.15f, y + h * 0.6f},
                                         {x + w * 0.85f, y + h * 0.6f},
                                         {x + w * 0.75f, y + h},
                                         {x + w * 0.25f, y + h}}),
                         hex(0xC1673E));
                for (int i = 0; i < 7; ++i) {
                    // The leaves fan out from -1.2 to 1.2 radians, measured from straight up: sine
                    // gives the sideways reach and cosine the rise. Leaf 3 has angle 0 and points
                    // up to y + 0.05 h. The outermost ones reach about 0.65 w from the centre, a
                    // little beyond the box.
                    float a = -1.2f + static_cast<float>(i) * 0.4f;
                    Point tip{x + w / 2 + std::sin(a) * w * 0.7f, y + h * 0.6f - std::cos(a) * h * 0.55f};
                    c.paint(Shape::capsule({x + w / 2, y + h * 0.6f}, tip, w * 0.12f),
                            col.darker(static_cast<float>(i % 2) * 0.2f));
                }
                break;
            case Kind::Boxes:
                outlined(c, Shape::rect(x, y + h * 0.4f, w, h * 0.6f), col);
                // The upper box is 0.42 h high while the lower one starts at 0.4 h, so they
                // overlap slightly and no gap shows.
                outlined(c, Shape::rect(x + w * 0.1f, y, w * 0.6f, h * 0.42f), col.lighter(0.1f));
                c.paint(Shape::rect(x + w * 0.35f, y, 30, h * 0.42f), col.darker(0.2f));
                c.paint(Shape::rect(x, y + h * 0.6f, w, 24), col.darker(0.2f));
                break;
            case Kind::Lamp:
                c.paint(Shape::rect(x + w / 2 - 10, y + 160, 20, h - 160), hex(0x3E2723));
                outlined(c, Shape::ellipse({x + w / 2, y + h}, w * 0.5f, 20), hex(0x3E2723));
                // The shade ends at y + 170 and the pole starts at y + 160, so painting the shade
                // last hides the pole's upper end.
                outlined(
                    c, Shape::polygon({{x, y + 170}, {x + w, y + 170}, {x + w * 0.8f, y}, {x + w * 0.2f, y}}),
                    col);
                break;
            case Kind::Board:
                outlined(c, Shape::rect(x, y, w, h), hex(0x8B5E3C), 14);
                c.paint(Shape::rect(x + 20, y + 20, w - 40, h - 40), col);
                // Five lines of writing, shown as bars of random length between half and the full
                // width.
                for (int i = 0; i < 5; ++i)
                    c.paint(Shape::roundRect(x + 70, y + 80 + static_cast<float>(i) * (h - 160) / 5,
                                             (w - 140) * random.range(0.5f, 1.0f), 10, 5),
                            col.lighter(0.5f).withAlpha(0.8f));
                break;
            case Kind::Counter:
                outlined(c, Shape::rect(x, y + 40, w, h - 40), col);
                for (float px = x + 60; px < x + w - 200; px += 330)
                    c.paint(Shape::rect(px, y + 120, 270, h - 200), col.darker(0.1f));
                // The worktop overhangs by 20 on each side and is painted over the cabinet's upper
                // edge, which starts 40 below y.
                outlined(c, Shape::rect(x - 20, y, w + 40, 50), col.lighter(0.15f));
                clutter(x + 20, x + w - 20, y, 110, 120);
                break;
            case Kind::Lockers: {
                float lw = w / 9;
                for (int i = 0; i < 9; ++i) {
                    float lx = x + lw * static_cast<float>(i);
                    bool open = i == 1 || i == 4 || i == 7;
                    // The tint goes through three strengths, 0, 0.25 and 0.5, so that neighbouring
                    // lockers differ.
                    Color lc = col.mix(hex(0x90A4AE), static_cast<float>(i % 3) * 0.25f);
                    outlined(c, Shape::rect(lx + 6, y, lw - 12, h), open ? hex(0x37474F) : lc);
                    if (open) {
                        c.paint(Shape::rect(lx + 6, y + h * 0.42f, lw - 12, 14), hex(0x90A4AE));
                        c.paint(Shape::polygon({{lx + lw - 6, y},
                                                {lx + lw + 60, y + 40},
                                                {lx + lw + 60, y + h - 40},
                                                {lx + lw - 6, y + h}}),
                                lc.lighter(0.1f));
                    } else {
                        for (int v = 0; v < 4; ++v)
                            c.paint(Shape::rect(lx + 30, y + 60 + static_cast<float>(v) * 30, lw - 60, 12),
                                    lc.darker(0.25f));
                        c.paint(Shape::roundRect(lx + lw - 50, y + h * 0.5f, 18, 70, 8), hex(0x455A64));
                    }
                }
                break;
            }
            case Kind::Bench:
                outlined(c, Shape::rect(x, y, w, 50), col);
                c.paint(Shape::rect(x + 40, y + 50, 40, h - 50)
                            .unite(Shape::rect(x + w - 80, y + 50, 40, h - 50)),
                        col.darker(0.3f));
                clutter(x + 10, x + w - 10, y, 90, 200);
                break;
            case Kind::Curtain:
                // Folds are 110 wide at a spacing of 105, so they overlap by 5 and no wall shows
                // between them. Each step changes cx / 105 by one, which alternates the shade. The
                // last fold may pass the right edge of the box.
                for (float cx = x; cx < x + w; cx += 105)
                    c.paint(Shape::roundRect(cx, y, 110, h, 40),
                            col.darker(static_cast<float>(static_cast<int>(cx / 105) % 2) * 0.15f));
                c.paint(Shape::rect(x, y, w, 80), col.darker(0.3f));
                break;
            case Kind::Chandelier:
                c.paint(Shape::rect(x + w / 2 - 6, y, 12, h * 0.4f), hex(0x5D4037));
                // A translucent glow, stronger at night, painted before the candles so that it
                // does not tint them.
                c.paint(Shape::circle({x + w / 2, y + h * 0.6f}, h * 0.5f),
                        hex(0xFFF3B0).withAlpha(plan.night ? 0.18f : 0.08f));
                outlined(c, Shape::ellipse({x + w / 2, y + h * 0.55f}, w * 0.45f, h * 0.12f), col);
                for (int i = 0; i < 7; ++i) {
                    // Spreads seven candles evenly from 0.1 to 0.9 of the width; candle 3 is in
                    // the middle at 0.5.
                    float cx = x + w * (0.1f + 0.8f * static_cast<float>(i) / 6);
                    c.paint(Shape::rect(cx - 8, y + h * 0.42f, 16, 50), hex(0xFFFDF5));
                    c.paint(Shape::ellipse({cx, y + h * 0.38f}, 9, 16), hex(0xFFB300));
                    c.paint(Shape::ellipse({cx, y + h * 0.75f}, 12, 24), hex(0xB3E5FC));
                }
                break;
            case Kind::Pedestal:
                outlined(c, Shape::rect(x, y + 30, w, h - 30), col);
                outlined(c, Shape::rect(x - 20, y, w + 40, 40), col.darker(0.08f));
                outlined(c, Shape::rect(x - 20, y + h - 40, w + 40, 40), col.darker(0.08f));
                break;
            case Kind::Fridge:
                outlined(c, Shape::roundRect(x, y, w, h, 30), col);
                c.paint(Shape::rect(x, y + h * 0.38f, w, 10), col.darker(0.2f));
                c.paint(Shape::roundRect(x + w - 70, y + 80, 20, 160, 10)
                            .unite(Shape::roundRect(x + w - 70, y + h * 0.45f, 20, 220, 10)),
                        hex(0x90A4AE));
                // Four magnets in a zigzag on the upper door, each with a drawn colour.
                for (int i = 0; i < 4; ++i)
                    c.paint(Shape::circle({x + 80 + static_cast<float>(i) * 90,
                                           y + h * 0.2f + static_cast<float>(i % 2) * 60},
                                          24),
                            clutterColor());
                break;
            case Kind::Stove:
                outlined(c, Shape::rect(x, y, w, h), col);
                for (float cx : {x + w * 0.25f, x + w * 0.75f})
                    c.paint(Shape::ring({cx, y + h * 0.5f}, 50, 12), hex(0x90A4AE));
                // A pot standing on top of the stove, above y and so outside the box.
                outlined(c, Shape::roundRect(x + w * 0.55f, y - 110, 160, 100, 20), hex(0xB0BEC5));
                break;
            case Kind::Pegboard:
                outlined(c, Shape::rect(x, y, w, h), col);
                for (float py = y + 40; py < y + h; py += 70)
                    for (float px = x + 40; px < x + w; px += 70)
                        c.paint(Shape::circle({px, py}, 7), col.darker(0.3f));
                for (int i = 0; i < 6; ++i) {  // tools hanging on their hooks
                    float tx = x + 80 + static_cast<float>(i) * (w - 160) / 5;
                    // With 60 as half, a tool is left out if a spot lies within 145 units sideways
                    // and near the board's middle height. Skipping happens before the colour is
                    // drawn, so it also saves that draw.
                    if (onSpot(tx, y + h * 0.5f, 60)) continue;
                    c.paint(Shape::roundRect(tx - 12, y + 120, 24, 220 + static_cast<float>(i % 3) * 40, 10),
                            clutterColor().darker(0.2f));
                    c.paint(Shape::rect(tx - 40, y + 110, 80, 30), hex(0x78909C));
                }
                break;
            case Kind::Car:
                outlined(c, Shape::roundRect(x, y + h * 0.35f, w, h * 0.45f, 60), col);
                outlined(c,
                         Shape::polygon({{x + w * 0.2f, y + h * 0.37f},
                                         {x + w * 0.32f, y + h * 0.12f},
                                         {x + w * 0.68f, y + h * 0.12f},
                                         {x + w * 0.82f, y + h * 0.37f}}),
                         col.darker(0.08f));
                c.paint(Shape::polygon({{x + w * 0.27f, y + h * 0.35f},
                                        {x + w * 0.35f, y + h * 0.17f},
                                        {x + w * 0.49f, y + h * 0.17f},
                                        {x + w * 0.49f, y + h * 0.35f}}),
                        hex(0xBFE3F7));
                c.paint(Shape::polygon({{x + w * 0.52f, y + h * 0.35f},
                                        {x + w * 0.52f, y + h * 0.17f},
                                        {x + w * 0.65f, y + h * 0.17f},
                                        {x + w * 0.74f, y + h * 0.35f}}),
                        hex(0xBFE3F7));
                // Wheels come after the body, so they cover its lower edge; the hub is painted on
                // the tyre.
                for (float cx : {x + w * 0.22f, x + w * 0.78f}) {
                    c.paint(Shape::circle({cx, y + h * 0.8f}, h * 0.18f), hex(0x212121));
                    c.paint(Shape::circle({cx, y + h * 0.8f}, h * 0.08f), hex(0xB0BEC5));
                }
                break;
            case Kind::Tree: {
                c.paint(Shape::roundRect(x + w * 0.42f, y + h * 0.35f, w * 0.16f, h * 0.65f, 30),
                        hex(0x7A5230));
                // The three circles are joined into one crown before the outline is grown, so no
                // border lines show inside the foliage. The crown also covers the top of the
                // trunk.
                Shape crown = Shape::circle({x + w * 0.5f, y + h * 0.25f}, w * 0.35f)
                                  .unite(Shape::circle({x + w * 0.25f, y + h * 0.38f}, w * 0.26f))
                                  .unite(Shape::circle({x + w * 0.75f, y + h * 0.38f}, w * 0.26f));
                c.paint(crown.grown(8), col.darker(0.3f));
                c.paint(crown, col);
                for (int i = 0; i < 8; ++i)
                    c.paint(Shape::circle(
                                {x + w * random.range(0.2f, 0.8f), y + h * random.range(0.1f, 0.45f)}, 16),
                            i % 2 ? hex(0xE53935) : col.lighter(0.25f));
                break;
            }
            case Kind::Blanket: {
                Shape cloth = Shape::polygon(
                    {{x + w * 0.08f, y}, {x + w, y + h * 0.1f}, {x + w * 0.92f, y + h}, {x, y + h * 0.9f}});
                c.paint(cloth, col);
                for (int i = 1; i < 5; ++i)
                    c.paint(Shape::rect(x, y + h * static_cast<float>(i) / 5 - 14, w, 28).intersect(cloth),
                            colors::white.withAlpha(0.6f));
                for (int i = 1; i < 7; ++i)
                    c.paint(Shape::rect(x + w * static_cast<float>(i) / 7 - 14, y, 28, h).intersect(cloth),
                            colors::white.withAlpha(0.45f));
                // a basket and fruit as decoys
                outlined(c, Shape::roundRect(x + w * 0.55f, y + h * 0.05f, 260, 170, 30), hex(0xC8A165));
                // Keeps the upper half of a ring as the basket's handle. The rectangle runs from y
                // - 200 down to the ring's centre at y + 0.05 h + 10; for h = 400 that is from y -
                // 200 to y + 30.
                c.paint(Shape::ring({x + w * 0.55f + 130, y + h * 0.05f + 10}, 110, 14)
                            .intersect(Shape::rect(x, y - 200, w, y + h * 0.05f + 10 - (y - 200))),
                        hex(0x8D6E63));
                break;
            }
            case Kind::Bush: {
                Shape bush = Shape::ellipse({x + w * 0.5f, y + h * 0.55f}, w * 0.5f, h * 0.45f)
                                 .unite(Shape::circle({x + w * 0.3f, y + h * 0.4f}, h * 0.38f))
                                 .unite(Shape::circle({x + w * 0.7f, y + h * 0.35f}, h * 0.4f));
                c.paint(bush.grown(6), col.darker(0.3f));
                c.paint(bush, col);
                for (int i = 0; i < 6; ++i)
                    c.paint(Shape::circle(
                                {x + w * random.range(0.15f, 0.85f), y + h * random.range(0.25f, 0.7f)}, 12),
                            hex(i % 2 ? 0xFFEB3B : 0xF8BBD0));
                break;
            }
            case Kind::Pond:
                c.paint(Shape::ellipse({x + w / 2, y + h / 2}, w / 2 + 20, h / 2 + 14), hex(0x9E9E9E));
                c.paint(Shape::ellipse({x + w / 2, y + h / 2}, w / 2, h / 2), col);
                c.paint(Shape::ellipse({x + w * 0.35f, y + h * 0.45f}, 60, 18),
                        colors::white.withAlpha(0.5f));
                c.paint(Shape::ellipse({x + w * 0.6f, y + h * 0.6f}, 40, 22), hex(0x66BB6A));
                break;
            case Kind::Railing:
                c.paint(Shape::rect(x, y, w, 30), col);
                for (float px = x + 20; px < x + w; px += 90)
                    c.paint(Shape::rect(px, y, 16, h), col.darker(0.15f));
                c.paint(Shape::rect(x, y + h - 30, w, 30), col);
                break;
            case Kind::Lights:
                for (int row = 0; row < 2; ++row) {
                    std::vector<Point> wire;
                    // One wire has a point every 60 units. The sine runs from 0 to about pi across
                    // the width, so the wire hangs 140 lower in the middle than at its ends. The
                    // second row is half the height further down.
                    for (float px = x; px <= x + w; px += 60)
                        wire.push_back({px, y + static_cast<float>(row) * h * 0.5f +
                                                std::sin((px - x) / w * 3.14159f) * 140});
                    c.paint(Shape::polyline(wire, 3), hex(0x263238));
                    // Bulbs hang on every second point, about 120 units apart. As i is even here,
                    // i % 4 is 0 or 2, which alternates orange and the piece's colour, starting
                    // with orange.
                    for (size_t i = 0; i < wire.size(); i += 2) {
                        c.paint(Shape::circle({wire[i].x, wire[i].y + 24}, 34), col.withAlpha(0.25f));
                        c.paint(Shape::circle({wire[i].x, wire[i].y + 24}, 14), i % 4 ? col : hex(0xFF7043));
                    }
                }
                break;
            case Kind::Skyline:
                // Houses of random width and height all stand on the line y + h. Another one is
                // started as long as px is inside the box, so the last may reach past the right
                // edge.
                for (float px = x; px < x + w;) {
                    float bw = random.range(140, 280), bh = random.range(h * 0.35f, h);
                    c.paint(Shape::rect(px, y + h - bh, bw, bh), col.darker(random.range(0.0f, 0.3f)));
                    for (float wy = y + h - bh + 40; wy < y + h - 40; wy += 80)
                        for (float wx = px + 24; wx + 30 < px + bw - 20; wx += 60)
                            if (random.range(0, 1) < 0.35f)
                                c.paint(Shape::rect(wx, wy, 26, 40), hex(0xFFD37A).withAlpha(0.85f));
                    px += bw + random.range(4, 30);
                }
                break;
            case Kind::Umbrella: {
                c.paint(Shape::rect(x + w * 0.35f - 10, y + h * 0.18f, 20, h * 0.82f), hex(0xECEFF1));
                // The ellipse is centred at the canopy's lower edge and the intersection keeps the
                // upper half, which gives a dome with a flat bottom. It is centred on the pole at
                // 0.35 w, so it reaches 0.15 w to the left of the box; the clipping rectangle is
                // made wide enough for that.
                Shape canopy = Shape::ellipse({x + w * 0.35f, y + h * 0.2f}, w * 0.5f, h * 0.2f)
                                   .intersect(Shape::rect(x - w, y, w * 3, h * 0.2f));
                outlined(c, canopy, col);
                for (int i = 0; i < 4; ++i)
                    c.paint(
                        Shape::rect(x - w * 0.15f + static_cast<float>(i) * w * 0.25f, y, w * 0.12f, h * 0.2f)
                            .intersect(canopy),
                        colors::white.withAlpha(0.7f));
                break;
            }
            case Kind::Towel:
                outlined(c, Shape::roundRect(x, y, w, h, 20), col);
                for (int i = 1; i < 4; ++i)
                    c.paint(Shape::rect(x, y + h * static_cast<float>(i) / 4 - 12, w, 24),
                            colors::white.withAlpha(0.6f));
                break;
            case Kind::Sea:
                c.paint(Shape::rect(x, y, w, h), col);
                for (int i = 0; i < 30; ++i) {
                    float wx = random.range(x, x + w), wy = random.range(y + 30, y + h - 20);
                    c.paint(Shape::capsule({wx, wy}, {wx + 80, wy}, 5), colors::white.withAlpha(0.6f));
                }
                // The foam straddles the water's lower edge, 30 units above and 30 below, and
                // hides the straight line against the sand.
                c.paint(Shape::rect(x, y + h - 30, w, 60), hex(0xE0F7FA));
                break;
        }
    }

    void draw() {
        bool outside =
            plan.place == Place::Park || plan.place == Place::Rooftop || plan.place == Place::Beach;
        if (outside)
            outdoor();
        else
            indoor();
        // Plan order is painting order: a later piece covers an earlier one where they overlap.
        for (const HOFurniture& f : plan.furniture) piece(f);
        // Loose things on the floor or the ground, away from the free spots.
        float groundTop = outside ? 2300 : kFloor + 200;
        for (int i = 0; i < 36; ++i) {
            float x = random.range(120, W - 120), y = random.range(groundTop, H - 60);
            // The half width of 80 is more than any of these things needs, as they are at most 125
            // in size, so extra room stays around the spots. Of the 36 tries those that hit a spot
            // are dropped, not repeated.
            if (!onSpot(x, y, 80)) trinket(x, y, random.range(70, 125));
        }
        // Things of the same size and colours close beside each free spot, so that an object standing
        // there is one among several rather than the only thing in sight.
        for (const HOSpot& spot : plan.spots)
            for (float side : {-1.0f, 1.0f}) {
                // About one side in five is left empty, so the spots do not all look alike.
                if (random.range(0, 1) > 0.8f) continue;
                // Limited by the spot's own maxHeight, so that a decoy is no taller than what fits
                // there.
                float size = std::min(spot.maxHeight, random.range(80, 120));
                // The offset is chosen to pass onSpot for the decoy's own spot. A size of 100
                // stands 140 to 170 away while the limit is 130. The test on the next line is
                // still needed for neighbouring spots, and it also keeps a margin of 60 at the
                // picture's sides.
                float x = spot.x + side * (95 + size * 0.45f + random.range(0, 30));
                if (x < 60 || x > W - 60 || onSpot(x, spot.y, size * 0.45f)) continue;
                trinket(x, spot.y, size);
            }
    }
};

}  // namespace

// The generator is seeded from the plan, so the random layout is tied to the level and not to the
// order in which pictures are drawn. The Painter lives only for this call, which keeps its
// references valid.
void HiddenObjectArt::drawLevel(const HOLevelPlan& plan, Canvas& canvas) {
    Painter p{canvas, plan, SeededRandom(plan.seed + 101)};
    p.draw();
}

// The plan is built inside the callback, when the picture is drawn; only the level number is
// captured.
void HiddenObjectArt::addTo(ArtCatalog& catalog) {
    HiddenObjectIcons::addTo(catalog);
    for (int level = 1; level <= HiddenObjectLevels::kLevels; ++level)
        catalog.add(HiddenObjectLevels::pictureName(level), HiddenObjectLevels::kWidth,
                    HiddenObjectLevels::kHeight, [level](Canvas& c, TextPainter&) {
                        HiddenObjectArt::drawLevel(HiddenObjectLevels::plan(level), c);
                    });
}

}  // namespace art
