/*
 * Paints the story backgrounds from simple shapes and enters them in the picture catalogue. Five
 * generic places are plain functions; the others are rows of a table, made of part bits, colours,
 * view and weather, which drawSpec() turns into a picture, or rows that name a routine of their
 * own. addTo() stores closures, so painting waits until a piece is rendered. Later paint covers
 * earlier paint, so statement order is depth order throughout. Random details come from fixed
 * seeds, so a picture can be repeated.
 */
#include "app/tools/BackgroundArt.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/tools/ArtCatalog.h"
#include "app/tools/SeededRandom.h"
#include "app/tools/StoryPalette.h"

namespace art {

namespace {

using TimeOfDay = StoryPalette::TimeOfDay;

// Width and height as floats, so the layout arithmetic below needs no casts. Most positions are
// pixel values chosen for this size, which means that changing it would not rescale the drawings.
constexpr float W = BackgroundArt::kWidth;
constexpr float H = BackgroundArt::kHeight;

// What the drawing helpers share for one picture. Each helper that needs chance starts its own
// generator from seed plus a small offset, so adding a random detail to one helper does not shift
// the details of another.
struct Scene {
    int story;
    StoryPalette palette;
    TimeOfDay time;
    uint32_t seed;
    bool moon = true;  // the sky of a night or dusk shows its moon
};

// Rain over the whole picture: thin slanted streaks and a darker, wet light.
void rain(Canvas& c, uint32_t seed) {
    // The dark veil goes down before the streaks, so the rain stays bright against the dimmed
    // picture.
    c.paint(Shape::rect(0, 0, W, H), Color::hex(0x1B2440).withAlpha(0.18f));
    SeededRandom random(seed + 29);
    for (int i = 0; i < 260; ++i) {
        // Starting points reach 100 to the left of the picture and 60 above it. A streak moves
        // right by a quarter of its length, 20 across for 80 down, so without that margin the left
        // and top edges would look thinner.
        Point p{random.range(-100, W), random.range(-60, H)};
        float length = random.range(40, 90);
        c.paint(Shape::capsule(p, {p.x + length * 0.25f, p.y + length}, random.range(1.2f, 2.2f)),
                Color::hex(0xDCE8FF).withAlpha(random.range(0.25f, 0.5f)));
    }
}

// Snow: a white cover on the ground outdoors and flakes falling over the whole picture.
void snow(Canvas& c, uint32_t seed, bool indoor) {
    // Outdoors the ground from 1230 down is whitened and given soft drifts. The drifts use a
    // generator of their own, so the flakes below fall in the same spots whether or not this block
    // runs.
    if (!indoor) {
        c.paint(Shape::rect(0, 1230, W, H - 1230), Color::hex(0xF4F8FF).withAlpha(0.82f));
        SeededRandom drifts(seed + 31);
        for (int i = 0; i < 8; ++i)
            c.paint(
                Shape::ellipse({drifts.range(0, W), drifts.range(1260, 1880)}, drifts.range(120, 260), 26),
                Color::hex(0xDDE6F5).withAlpha(0.7f));
    }
    c.paint(Shape::rect(0, 0, W, H), Color::hex(0xE8EEF8).withAlpha(0.08f));
    SeededRandom random(seed + 37);
    for (int i = 0; i < 240; ++i)
        c.paint(Shape::circle({random.range(0, W), random.range(0, H)}, random.range(2.5f, 6.5f)),
                colors::white.withAlpha(random.range(0.55f, 0.95f)));
}

// Besides the sky itself, these two colours tint far skylines, hills and water in other routines,
// so a change here also moves the mood of those. A value that is neither Day nor Dusk takes the
// night colour.
Color skyTop(TimeOfDay t) {
    return t == TimeOfDay::Day    ? Color::hex(0x6EC1F2)
           : t == TimeOfDay::Dusk ? Color::hex(0x3B2C6B)
                                  : Color::hex(0x0B1230);
}
Color skyBottom(TimeOfDay t) {
    return t == TimeOfDay::Day    ? Color::hex(0xDDF3FF)
           : t == TimeOfDay::Dusk ? Color::hex(0xF7A072)
                                  : Color::hex(0x2D3A6B);
}
// By day the panes look pale blue; at dusk and at night they share one warm colour, as if lit from
// inside.
Color windowLight(TimeOfDay t) { return t == TimeOfDay::Day ? Color::hex(0xBFE3F7) : Color::hex(0xFFD37A); }

// Fills a rectangle with sky, which may be the whole width or one window pane. Positions and sizes
// are shares of that area and the shapes are cut to it, so nothing spills over the frame. In a
// pane 360 by 700 the sun's radius is 360 * 0.09 = 32.4.
void sky(Canvas& c, const Scene& s, Bounds area) {
    Shape box = Shape::rect(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    c.paint(box, Paint::vertical(area.y0, skyTop(s.time), area.y1, skyBottom(s.time)));
    SeededRandom random(s.seed + 3);
    float w = area.x1 - area.x0, h = area.y1 - area.y0;
    if (s.time == TimeOfDay::Day) {
        c.paint(
            Shape::circle({area.x0 + w * 0.78f, area.y0 + h * 0.22f}, std::min(w, h) * 0.09f).intersect(box),
            Color::hex(0xFFF3B0));
        for (int i = 0; i < 3; ++i) {
            Point p{area.x0 + random.range(0.1f, 0.8f) * w, area.y0 + random.range(0.15f, 0.55f) * h};
            float r = std::min(w, h) * random.range(0.05f, 0.08f);
            // A cloud is three circles of different size joined to a flat rounded bar. Uniting
            // them first matters because the paint is slightly transparent: painted one by one,
            // the overlaps would show as whiter patches.
            Shape cloud = Shape::circle(p, r)
                              .unite(Shape::circle({p.x + r * 1.1f, p.y + r * 0.2f}, r * 0.8f))
                              .unite(Shape::circle({p.x - r * 1.1f, p.y + r * 0.3f}, r * 0.7f))
                              .unite(Shape::roundRect(p.x - r * 1.7f, p.y, r * 3.5f, r * 0.9f, r * 0.45f));
            c.paint(cloud.intersect(box), colors::white.withAlpha(0.9f));
        }
    } else {
        // Stars stay in the upper 70 percent of the area, which keeps them off the bright band
        // near the horizon.
        for (int i = 0; i < 60; ++i) {
            Point p{area.x0 + random.range(0, w), area.y0 + random.range(0, h * 0.7f)};
            c.paint(Shape::circle(p, random.range(1.5f, 3.5f)).intersect(box),
                    colors::white.withAlpha(random.range(0.4f, 0.9f)));
        }
        // Leaves the stars but no moon, for callers that put a coloured moon or a setting sun in
        // the sky themselves, or want an overcast one.
        if (!s.moon) return;
        Point moon{area.x0 + w * 0.75f, area.y0 + h * 0.2f};
        float r = std::min(w, h) * 0.08f;
        Color moonColor = s.time == TimeOfDay::Night ? Color::hex(0xF4F1DE) : Color::hex(0xFFE0B5);
        // The faint halo, 1.8 times the moon's radius, is laid first so that the disc stays sharp
        // on top of it.
        c.paint(Shape::circle(moon, r * 1.8f).intersect(box), moonColor.withAlpha(0.12f));
        c.paint(Shape::circle(moon, r).intersect(box), moonColor);
    }
}

// Fills the width of clipTo with a row of buildings that stand on base. Heights run from 40 to 100
// percent of maxHeight, so 700 gives 280 to 700. litShare is the chance of a window being lit,
// from 0 for none upwards.
void skyline(Canvas& c, const Scene& s, float base, float maxHeight, Color body, float litShare,
             Bounds clipTo) {
    Shape clip = Shape::rect(clipTo.x0, clipTo.y0, clipTo.x1 - clipTo.x0, clipTo.y1 - clipTo.y0);
    SeededRandom random(s.seed + 11);
    // The first building starts 20 before the edge, so the row looks cut off by the frame and not
    // begun at it.
    float x = clipTo.x0 - 20;
    while (x < clipTo.x1) {
        float w = random.range(70, 160), h = random.range(maxHeight * 0.4f, maxHeight);
        c.paint(Shape::rect(x, base - h, w, h).intersect(clip), body);
        // Rows are 48 apart and columns 34. A building 100 wide gets columns at 14 and 48; the
        // next at 82 would end at 100, past the margin of 8, and is left out. A number is drawn
        // for each window, lit or not, so a new litShare leaves the buildings where they were.
        for (float wy = base - h + 24; wy < base - 30; wy += 48)
            for (float wx = x + 14; wx + 18 < x + w - 8; wx += 34)
                if (random.range(0, 1) < litShare)
                    c.paint(Shape::rect(wx, wy, 16, 24).intersect(clip), windowLight(s.time).withAlpha(0.8f));
        x += w + random.range(2, 20);
    }
}

// A window of a room: the sky outside, a frame with crossbars and a sill.
void window(Canvas& c, const Scene& s, float x, float y, float w, float h, bool city) {
    // The white plate is 24 larger than the opening on each side and becomes the frame once the
    // sky covers its middle. Bars and sill come last because they stand in front of the view.
    c.paint(Shape::roundRect(x - 24, y - 24, w + 48, h + 48, 10), Color::hex(0xFFFFFF));
    sky(c, s, {x, y, x + w, y + h});
    if (city)
        skyline(c, s, y + h, h * 0.45f, skyTop(s.time).mix(colors::black, 0.35f).withAlpha(0.85f), 0.3f,
                {x, y, x + w, y + h});
    Color frame = Color::hex(0xF7F3EE);
    c.paint(Shape::rect(x + w / 2 - 8, y, 16, h), frame);
    c.paint(Shape::rect(x, y + h / 2 - 8, w, 16), frame);
    c.paint(Shape::rect(x - 40, y + h + 18, w + 80, 26), Color::hex(0xE8DED3));
}

void floorTiles(Canvas& c, float top, Color a, Color b, float tile) {
    c.paint(Shape::rect(0, top, W, H - top), a);
    // The whole floor already has colour a, so this paints the b tiles alone. Odd rows begin one
    // tile further right: with tile 120 and top 1380 the row at 1380 starts at x 0 and the row at
    // 1500 starts at x 120.
    for (float y = top; y < H; y += tile)
        for (float x = (static_cast<int>((y - top) / tile) % 2) * tile; x < W; x += tile * 2)
            c.paint(Shape::rect(x, y, tile, tile), b);
}

void woodFloor(Canvas& c, float top, Color wood) {
    c.paint(Shape::rect(0, top, W, H - top), Paint::vertical(top, wood, H, wood.darker(0.15f)));
    // The seed is a constant and not the scene's, so the boards are cut in the same places in the
    // rooms that use this floor.
    SeededRandom random(17);
    // y is the lower edge of a row of boards: the long line is drawn there, and the short joints
    // reach 60 up into the row above. Each row takes a new random start, so the joints do not line
    // up.
    for (float y = top + 60; y < H; y += 60) {
        c.paint(Shape::rect(0, y, W, 4), wood.darker(0.25f));
        for (float x = random.range(0, 300); x < W; x += random.range(280, 420))
            c.paint(Shape::rect(x, y - 60, 4, 60), wood.darker(0.2f));
    }
}

void pendantLamp(Canvas& c, const Scene& s, float x, float length) {
    c.paint(Shape::rect(x - 2, 0, 4, length), Color::hex(0x333333));
    // A circle cut by a box 46 high leaves a shade that is curved at the sides and flat below.
    // With length 150 it spans y 150 to 196.
    Shape shade = Shape::circle({x, length + 46}, 60).intersect(Shape::rect(x - 70, length, 140, 46));
    // The glow is painted before the shade so that the shade keeps its full colour; by day it has
    // about half the strength.
    c.paint(Shape::circle({x, length + 70}, 110),
            Color::hex(0xFFE9A8).withAlpha(s.time == TimeOfDay::Day ? 0.12f : 0.25f));
    c.paint(shade, s.palette.accent);
    c.paint(Shape::ellipse({x, length + 48}, 20, 8), Color::hex(0xFFF6D5));
}

void tree(Canvas& c, float x, float base, float size, Color leaves) {
    // base is the foot of the trunk and the other measures are multiples of size. The crown tops
    // out at 1.55 + 0.6 = 2.15 sizes, so a tree of size 200 standing at 1500 reaches up to 1070.
    c.paint(Shape::roundRect(x - size * 0.09f, base - size * 1.3f, size * 0.18f, size * 1.3f, size * 0.05f),
            Color::hex(0x7A5230));
    Shape crown = Shape::circle({x, base - size * 1.55f}, size * 0.6f)
                      .unite(Shape::circle({x - size * 0.5f, base - size * 1.25f}, size * 0.45f))
                      .unite(Shape::circle({x + size * 0.5f, base - size * 1.25f}, size * 0.45f))
                      .unite(Shape::circle({x, base - size * 1.05f}, size * 0.45f));
    // The crown's circles are united before they are grown, so the dark edge runs round the
    // outside and not through the leaves.
    c.paint(crown.grown(4), leaves.darker(0.3f));
    c.paint(crown, leaves);
    c.paint(Shape::circle({x - size * 0.2f, base - size * 1.75f}, size * 0.22f), leaves.lighter(0.2f));
}

void streetLamp(Canvas& c, const Scene& s, float x, float base, float height) {
    c.paint(Shape::roundRect(x - 9, base - height, 18, height, 6), Color::hex(0x2F3640));
    c.paint(Shape::roundRect(x - 30, base - 30, 60, 30, 8), Color::hex(0x2F3640));
    // The halo is laid before the lamp's head, which keeps the head crisp. The head adds 60 to the
    // height: with base 1520 and height 560 its top is at 900.
    if (s.time != TimeOfDay::Day)
        c.paint(Shape::circle({x, base - height - 30}, 130), Color::hex(0xFFE9A8).withAlpha(0.22f));
    c.paint(Shape::roundRect(x - 34, base - height - 60, 68, 60, 14), Color::hex(0x2F3640));
    c.paint(Shape::roundRect(x - 24, base - height - 50, 48, 40, 8),
            s.time == TimeOfDay::Day ? Color::hex(0xE8EEF2) : Color::hex(0xFFE9A8));
}

void label(Canvas& c, TextPainter& text, const std::string& name) {
    TextStyle style{30, true};
    // The name is measured first so that the dark plate fits it: 36 is added to the width, 18 for
    // each side, which is why the text starts at 46 when the plate starts at 28.
    int w = text.width(name, style) + 36;
    c.paint(Shape::roundRect(28, 28, static_cast<float>(w), 50, 25), colors::black.withAlpha(0.35f));
    text.drawLine(c, name, style, {46, 36}, TextPainter::Align::Left, colors::white.withAlpha(0.9f));
}

// ------------------------------------------------------------------ the five places

void cafe(Canvas& c, TextPainter& text, const Scene& s) {
    Color wall = Color::hex(0xF3E1C7).mix(s.palette.accent, 0.08f);
    c.fill(wall);
    // Stripes 36 wide at steps of 90, only 5 percent darker than the wall. The floor and the
    // furniture painted later hide their lower ends.
    for (float x = 0; x < W; x += 90) c.paint(Shape::rect(x, 0, 36, 1380), wall.darker(0.05f));
    window(c, s, 640, 250, 360, 700, true);
    // The menu board and the shelves.
    c.paint(Shape::roundRect(70, 150, 460, 300, 14), Color::hex(0x8B5E3C));
    c.paint(Shape::roundRect(86, 166, 428, 268, 8), Color::hex(0x2F4F3E));
    text.drawLine(c, "MENU", {56, true}, {300, 186}, TextPainter::Align::Centre,
                  colors::white.withAlpha(0.9f));
    // Four lines of menu, each 40 lower and 40 shorter: widths 340, 300, 260 and 220.
    for (int i = 0; i < 4; ++i)
        c.paint(Shape::roundRect(130, 270.0f + i * 40.0f, 340 - i * 40.0f, 8, 4),
                colors::white.withAlpha(0.6f));
    SeededRandom random(s.seed);
    for (float y : {620.0f, 820.0f}) {
        c.paint(Shape::rect(60, y, 500, 18), Color::hex(0x8B5E3C));
        // Jars are 44 wide and the random step is at least 60, so neighbours do not touch. y is
        // the shelf board, and height is taken upwards from it so that the jars stand on it.
        for (float x = 80; x < 530; x += random.range(60, 90)) {
            float h = random.range(50, 100);
            Color jar = (random.below(2) == 0) ? s.palette.accent : Color::hex(0xFFFFFF);
            c.paint(Shape::roundRect(x, y - h, 44, h, 10), jar.withAlpha(0.9f));
        }
    }
    pendantLamp(c, s, 600, 150);
    pendantLamp(c, s, 820, 110);
    // Floor, counter with an espresso machine and cups, a table with chairs.
    floorTiles(c, 1380, Color::hex(0xEDE6DA), Color::hex(0x9C8C7A), 120);
    c.paint(Shape::rect(0, 1130, 640, 300), Color::hex(0x6B4226));
    // Subtracting the inner box leaves a border as a panel edge: 20 wide at the sides, 30 above
    // and 20 below.
    c.paint(Shape::rect(0, 1130, 640, 300).subtract(Shape::rect(20, 1160, 600, 250)), Color::hex(0x5A361E));
    c.paint(Shape::rect(0, 1100, 660, 40), Color::hex(0xA8774F));
    c.paint(Shape::roundRect(110, 920, 220, 180, 16), Color::hex(0xB0B7BF));
    c.paint(Shape::roundRect(130, 950, 180, 60, 10), Color::hex(0x2F3640));
    c.paint(Shape::rect(170, 1010, 16, 50).unite(Shape::rect(250, 1010, 16, 50)), Color::hex(0x2F3640));
    for (float x : {400.0f, 480.0f, 560.0f}) {
        c.paint(Shape::roundRect(x, 1050, 50, 50, 10), colors::white);
        // The handle is a ring with the part over the cup cut away, so no line crosses the white
        // cup.
        c.paint(Shape::ring({x + 54, 1072}, 12, 6).subtract(Shape::rect(x, 1040, 50, 70)), colors::white);
    }
    Color wood = Color::hex(0x8B5E3C);
    // The two chairs are painted before the table. Its top spans x 612 to 1032, so it covers parts
    // of both and they seem drawn up to it.
    for (float cx : {640.0f, 1000.0f}) {
        c.paint(Shape::roundRect(cx - 60, 1420, 120, 24, 10), wood.lighter(0.15f));
        c.paint(Shape::rect(cx - 52, 1444, 14, 200).unite(Shape::rect(cx + 38, 1444, 14, 200)),
                wood.darker(0.2f));
        c.paint(Shape::roundRect(cx - 60, 1260, 120, 170, 16)
                    .subtract(Shape::roundRect(cx - 44, 1276, 88, 130, 10)),
                wood);
    }
    c.paint(Shape::rect(810, 1480, 24, 220), Color::hex(0x2F3640));
    c.paint(Shape::ellipse({822, 1710}, 90, 18), Color::hex(0x2F3640));
    c.paint(Shape::ellipse({822, 1470}, 210, 36), Color::hex(0xF7F3EE));
    // The table's edge is the top minus a slightly smaller ellipse set 8 higher. At the bottom
    // 1506 - 1492 = 14 pixels are left, at the upper side nothing, so the rim shows on the near
    // side.
    c.paint(Shape::ellipse({822, 1470}, 210, 36).subtract(Shape::ellipse({822, 1462}, 206, 30)),
            Color::hex(0xC9C1B6));
    c.paint(Shape::roundRect(760, 1410, 46, 46, 10), s.palette.accent);
}

void street(Canvas& c, TextPainter&, const Scene& s) {
    // The street is built from back to front: sky, distant skyline, shops, pavement, road, and at
    // last the tree and the lamp that stand on the pavement.
    sky(c, s, {0, 0, W, 1250});
    skyline(c, s, 1250, 700, skyTop(s.time).mix(skyBottom(s.time), 0.5f).darker(0.25f), 0.2f,
            {0, 0, W, 1250});
    // The row of shops in front.
    const Color fronts[] = {Color::hex(0xE9B384), Color::hex(0xC5D5E4), Color::hex(0xF2D0A9),
                            s.palette.accent.lighter(0.45f)};
    float x = 0;
    for (int i = 0; i < 4; ++i) {
        // The remainder gives uneven roofs without chance: i = 0 to 3 yields 620, 693, 626 and
        // 699.
        float w = 270, top = 620.0f + static_cast<float>((i * 73) % 140);
        Color front = fronts[i];
        c.paint(Shape::rect(x, top, w, 1400 - top), front);
        c.paint(Shape::rect(x, top, w, 26), front.darker(0.2f));
        // A row may start as low as 1019 and is 100 high, so it can reach below 1080. The awning
        // is painted afterwards and covers what hangs into it: under the roof at 620 the last row
        // starts at 990 and ends at 1090.
        for (float wy = top + 70; wy < 1020; wy += 150)
            for (float wx = x + 40; wx < x + w - 60; wx += 110) {
                c.paint(Shape::rect(wx - 8, wy - 8, 86, 116), front.darker(0.15f));
                c.paint(Shape::rect(wx, wy, 70, 100), windowLight(s.time));
            }
        // Awning and shop window.
        Color awning = i % 2 == 0 ? s.palette.accent : Color::hex(0x2A9D8F);
        // Six strips of 42 alternate with white and take up 252 of the front's 270, after a margin
        // of 10.
        for (int k = 0; k < 6; ++k)
            c.paint(Shape::rect(x + 10 + k * 42.0f, 1080, 42, 70), k % 2 == 0 ? awning : colors::white);
        c.paint(Shape::polygon({{x + 10, 1150}, {x + w - 10, 1150}, {x + w - 10, 1170}, {x + 10, 1170}}),
                awning.darker(0.2f));
        c.paint(Shape::rect(x + 30, 1190, 130, 210), windowLight(s.time).withAlpha(0.9f));
        c.paint(Shape::rect(x + 180, 1200, 70, 200), front.darker(0.45f));
        x += w;
    }
    // Pavement, kerb and road.
    c.paint(Shape::rect(0, 1400, W, 170), Color::hex(0xC9C6C1));
    // Thin joints every 180 divide the pavement into slabs; the kerb and the road below are
    // painted over nothing but the sky's lower end.
    for (float px = 0; px < W; px += 180) c.paint(Shape::rect(px, 1400, 4, 170), Color::hex(0xAFAAA3));
    c.paint(Shape::rect(0, 1570, W, 24), Color::hex(0x8D8A85));
    c.paint(Shape::rect(0, 1594, W, H - 1594), Color::hex(0x4A4E57));
    for (float px = 40; px < W; px += 240)
        c.paint(Shape::roundRect(px, 1750, 140, 18, 9), Color::hex(0xF1E9D2));
    tree(c, 150, 1500, 200, Color::hex(0x4E9F3D));
    streetLamp(c, s, 900, 1520, 560);
}

void home(Canvas& c, TextPainter&, const Scene& s) {
    Color wall = s.palette.accent.mix(colors::white, 0.78f);
    c.fill(wall);
    c.paint(Shape::rect(0, 1120, W, 280), wall.darker(0.1f));
    c.paint(Shape::rect(0, 1110, W, 14), colors::white);
    window(c, s, 360, 300, 360, 560, false);
    // Curtains.
    Color curtain = s.palette.accent.darker(0.1f);
    // One outline serves both curtains: side mirrors the lower points outwards. At y 700 the left
    // curtain has its inner corner at 260 and the right one at 820, so both seem drawn back from
    // the window.
    for (float side : {-1.0f, 1.0f}) {
        float cx = side < 0 ? 300 : 780;
        c.paint(Shape::polygon({{cx - 70, 240},
                                {cx + 70, 240},
                                {cx + 40 * side, 700},
                                {cx + 60 * side, 980},
                                {cx - 60 * -side, 980}}),
                curtain);
        c.paint(Shape::roundRect(cx - 50, 690, 100, 24, 12), curtain.darker(0.3f));
    }
    c.paint(Shape::roundRect(200, 230, 680, 20, 10), Color::hex(0x6B4226));
    // Pictures and a clock.
    c.paint(Shape::rect(70, 380, 200, 160), Color::hex(0x6B4226));
    // The picture is laid on a larger brown rectangle, and the strip of 14 that stays visible is
    // its frame.
    c.paint(Shape::rect(84, 394, 172, 132), Color::hex(0xBFE3F7));
    c.paint(Shape::polygon({{84, 526}, {150, 440}, {210, 500}, {256, 460}, {256, 526}}),
            Color::hex(0x4E9F3D));
    c.paint(Shape::circle({930, 470}, 70), Color::hex(0x6B4226));
    c.paint(Shape::circle({930, 470}, 58), colors::white);
    c.paint(Shape::capsule({930, 470}, {930, 428}, 4).unite(Shape::capsule({930, 470}, {960, 484}, 4)),
            Color::hex(0x333333));
    woodFloor(c, 1400, Color::hex(0xC08A5B));
    c.paint(Shape::ellipse({540, 1700}, 460, 120), s.palette.accent.withAlpha(0.85f));
    c.paint(Shape::ring({540, 1700}, 380, 10).intersect(Shape::ellipse({540, 1700}, 440, 110)),
            colors::white.withAlpha(0.5f));
    // Sofa with cushions.
    Color sofa = s.palette.top.mix(colors::white, 0.25f);
    // Back, seat, arms, feet and cushions follow in that order. The seat overlaps the back and the
    // arms overlap both, so swapping them would break the sofa's depth.
    c.paint(Shape::roundRect(150, 1130, 780, 240, 40), sofa.darker(0.1f));
    c.paint(Shape::roundRect(170, 1300, 740, 150, 30), sofa);
    c.paint(Shape::roundRect(110, 1250, 110, 230, 40).unite(Shape::roundRect(860, 1250, 110, 230, 40)),
            sofa.darker(0.18f));
    c.paint(Shape::rect(170, 1450, 20, 50).unite(Shape::rect(890, 1450, 20, 50)), Color::hex(0x3B2A1E));
    c.paint(Shape::roundRect(260, 1200, 150, 130, 30), s.palette.accent.lighter(0.3f));
    c.paint(Shape::roundRect(670, 1200, 150, 130, 30), Color::hex(0xFFF3B0));
    // A plant and a floor lamp.
    c.paint(Shape::polygon({{30, 1480}, {130, 1480}, {115, 1600}, {45, 1600}}), Color::hex(0xD17A45));
    // Five leaves 22 apart, spread evenly about x 80. The outer pair sits 40 higher than the
    // middle one, which makes the plant open upwards.
    for (int i = 0; i < 5; ++i)
        c.paint(Shape::ellipse({80.0f + (i - 2) * 22.0f, 1400.0f - std::abs(i - 2) * 20.0f}, 18, 70),
                Color::hex(0x3E8E41));
    c.paint(Shape::rect(1000, 1000, 12, 560), Color::hex(0x333333));
    c.paint(Shape::polygon({{950, 1000}, {1062, 1000}, {1040, 900}, {972, 900}}), Color::hex(0xFFF3B0));
}

void school(Canvas& c, TextPainter& text, const Scene& s) {
    Color wall = Color::hex(0xEFEDE6);
    c.fill(wall);
    c.paint(Shape::rect(0, 760, W, 640), s.palette.accent.mix(Color::hex(0x3A6EA5), 0.5f).lighter(0.3f));
    c.paint(Shape::rect(0, 750, W, 14), colors::white);
    // Notice board.
    c.paint(Shape::roundRect(70, 250, 500, 380, 12), Color::hex(0x8B5E3C));
    c.paint(Shape::rect(88, 268, 464, 344), Color::hex(0xC8A26B));
    SeededRandom random(s.seed + 5);
    const Color papers[] = {colors::white, Color::hex(0xFFF3B0), Color::hex(0xBFE3F7),
                            s.palette.accent.lighter(0.5f)};
    for (int i = 0; i < 6; ++i) {
        // i % 3 picks the column and the integer division i / 3 the row: note 4 lands in column 1,
        // row 1, at 255 and 450 before the jitter of at most 10 across and 8 down.
        float px = 110.0f + (i % 3) * 145.0f + random.range(-10, 10),
              py = 290.0f + (i / 3) * 160.0f + random.range(-8, 8);
        c.paint(Shape::rect(px, py, 120, 130), papers[i % 4]);
        for (int l = 0; l < 4; ++l)
            c.paint(Shape::rect(px + 14, py + 30 + l * 22.0f, 90, 6), Color::grey(0.7f));
        c.paint(Shape::circle({px + 60, py + 8}, 8), Color::hex(0xE63946));
    }
    // Lockers.
    Color locker = s.palette.accent.mix(Color::hex(0x3A86FF), 0.6f);
    // Five lockers in steps of 130 from x 10. The last one ends at 654, short of the door frame at
    // 700.
    for (int i = 0; i < 5; ++i) {
        float x = 10.0f + i * 130.0f;
        c.paint(Shape::rect(x, 800, 124, 600), locker);
        c.paint(Shape::rect(x, 800, 124, 600).subtract(Shape::rect(x + 8, 808, 108, 584)),
                locker.darker(0.25f));
        for (int v = 0; v < 4; ++v)
            c.paint(Shape::roundRect(x + 30, 840.0f + v * 22.0f, 64, 8, 4), locker.darker(0.3f));
        c.paint(Shape::roundRect(x + 96, 1080, 12, 60, 6), Color::hex(0xDDDDDD));
    }
    // A classroom door with its window and sign.
    c.paint(Shape::rect(700, 380, 300, 1020), Color::hex(0x8B5E3C));
    c.paint(Shape::rect(720, 400, 260, 1000), Color::hex(0xA8774F));
    c.paint(Shape::rect(770, 460, 160, 240), windowLight(s.time));
    c.paint(Shape::circle({950, 960}, 16), Color::hex(0xDDDDDD));
    c.paint(Shape::roundRect(740, 280, 220, 70, 10), colors::white);
    // The sign carries the story's number: story 3 gives "CLASS 3B".
    text.drawLine(c, "CLASS " + std::to_string(s.story) + "B", {36, true}, {850, 294},
                  TextPainter::Align::Centre, Color::hex(0x3C1A5B));
    c.paint(Shape::circle({900, 140}, 70), Color::hex(0x333333));
    c.paint(Shape::circle({900, 140}, 60), colors::white);
    c.paint(Shape::capsule({900, 140}, {900, 100}, 4).unite(Shape::capsule({900, 140}, {930, 150}, 4)),
            Color::hex(0x333333));
    // Floor.
    c.paint(Shape::rect(0, 1400, W, H - 1400),
            Paint::vertical(1400, Color::hex(0xD9D4C7), H, Color::hex(0xB8B1A0)));
    // The lines are painted over the gradient at steps of 90, and the pale ellipse after them lies
    // on the floor like a reflection.
    for (float y = 1460; y < H; y += 90) c.paint(Shape::rect(0, y, W, 4), Color::hex(0xA8A08E));
    c.paint(Shape::ellipse({540, 1650}, 380, 60), colors::white.withAlpha(0.25f));
}

void park(Canvas& c, TextPainter&, const Scene& s) {
    sky(c, s, {0, 0, W, 1200});
    Color grass = s.time == TimeOfDay::Day    ? Color::hex(0x7CC35A)
                  : s.time == TimeOfDay::Dusk ? Color::hex(0x5E8C4A)
                                              : Color::hex(0x2F5A3A);
    // The hills are mixed with the colour at the foot of the sky, the first by 30 percent and the
    // second by 20, so the one painted behind looks farther away.
    c.paint(Shape::ellipse({200, 1200}, 700, 240), grass.darker(0.15f).mix(skyBottom(s.time), 0.3f));
    c.paint(Shape::ellipse({950, 1220}, 600, 220), grass.darker(0.08f).mix(skyBottom(s.time), 0.2f));
    c.paint(Shape::rect(0, 1150, W, H - 1150), Paint::vertical(1150, grass, H, grass.darker(0.2f)));
    // A winding path.
    c.paint(Shape::polygon({{380, H},
                            {760, H},
                            {640, 1600},
                            {600, 1380},
                            {560, 1180},
                            {520, 1180},
                            {500, 1380},
                            {470, 1600}}),
            Color::hex(0xE8D8B0).mix(grass, s.time == TimeOfDay::Night ? 0.4f : 0.0f));
    // A pond.
    c.paint(Shape::ellipse({210, 1560}, 190, 70), Color::hex(0x4CA3DD).mix(skyTop(s.time), 0.4f));
    c.paint(Shape::ellipse({170, 1545}, 70, 12), colors::white.withAlpha(0.4f));
    tree(c, 110, 1280, 260, Color::hex(0x3E8E41));
    tree(c, 960, 1330, 300, Color::hex(0x4E9F3D));
    tree(c, 770, 1180, 150, Color::hex(0x5DAE4A));
    // A bench.
    Color bench = Color::hex(0xA8774F);
    for (int i = 0; i < 3; ++i) c.paint(Shape::roundRect(660, 1560.0f + i * 34.0f, 300, 24, 6), bench);
    c.paint(Shape::roundRect(650, 1660, 320, 28, 6), bench.darker(0.15f));
    c.paint(Shape::rect(680, 1688, 16, 90).unite(Shape::rect(924, 1688, 16, 90)), Color::hex(0x2F3640));
    SeededRandom random(s.seed + 9);
    const Color flowers[] = {Color::hex(0xFFD166), Color::hex(0xEF476F), colors::white, s.palette.accent};
    for (int i = 0; i < 40; ++i) {
        Point p{random.range(0, W), random.range(1300, H - 40)};
        // Flowers that would fall on the path are dropped after their position has been drawn, so
        // fewer than 40 may appear. The colour follows the loop index, not the count of flowers
        // actually painted.
        if (p.x > 360 && p.x < 780) continue;
        c.paint(Shape::circle(p, random.range(5, 9)), flowers[i % 4]);
    }
    streetLamp(c, s, 1000, 1880, 600);
}

using PlaceDraw = void (*)(Canvas&, TextPainter&, const Scene&);

// Ties a name to its drawing function. The name serves as a key twice: PlaceSpec::generic is
// matched against it, and it becomes part of the picture's name, as in "S2_BG_Cafe".
struct Place {
    const char* name;
    PlaceDraw draw;
};

const Place kPlaces[] = {
    {"Cafe", cafe}, {"Street", street}, {"Home", home}, {"School", school}, {"Park", park}};

// ------------------------------------------------------------------ the stories' places

// A place of a story's manifest is a room or an outdoor view put together from parts: its walls, floor and
// windows (or sky, far view and ground), and the things the notes name, each drawn at its usual spot.
enum class Weather { Clear, Rain, Fog, Mist, Snow };
// Sky adds nothing in front of the plain sky. Rooms read this for their windows and outdoor places
// for the distance, and not every value has a branch in both.
enum class View { Sky, Sea, Trees, City, Hills };

// One bit per thing that can stand in a place, combined with |. The fixed 64-bit type and the 1ull
// literals are needed because the flags pass bit 31. A new part needs a bit of its own; 61 is the
// one still unused. Rooms and outdoor places test different flags, apart from StringLights, so a
// flag without a branch in the matching function draws nothing.
enum Part : uint64_t {
    Bed = 1ull << 0,
    Desk = 1ull << 1,
    Shelves = 1ull << 2,
    Counter = 1ull << 3,
    Tables = 1ull << 4,
    Sofa = 1ull << 5,
    Stove = 1ull << 6,
    Lockers = 1ull << 7,
    LabBenches = 1ull << 8,
    Blackboard = 1ull << 9,
    Posters = 1ull << 10,
    Portrait = 1ull << 11,
    Staircase = 1ull << 12,
    Cabinets = 1ull << 13,
    Pews = 1ull << 14,
    Candles = 1ull << 15,
    Beams = 1ull << 16,
    Trophies = 1ull << 17,
    Banner = 1ull << 18,
    Bleachers = 1ull << 19,
    Hoop = 1ull << 20,
    Frames = 1ull << 21,
    Lamp = 1ull << 22,
    Arches = 1ull << 23,
    FairyLights = 1ull << 24,
    Boxes = 1ull << 25,
    Trunk = 1ull << 26,
    Balloons = 1ull << 27,
    GlassDesk = 1ull << 28,
    Vault = 1ull << 29,
    Stream = 1ull << 30,
    Herbs = 1ull << 31,
    // outdoors
    Buildings = 1ull << 32,
    StoneHouses = 1ull << 33,
    Tents = 1ull << 34,
    Stalls = 1ull << 35,
    FerrisWheel = 1ull << 36,
    SchoolBuilding = 1ull << 37,
    Gates = 1ull << 38,
    Castle = 1ull << 39,
    Pines = 1ull << 40,
    Fountain = 1ull << 41,
    Bench = 1ull << 42,
    StreetLamp = 1ull << 43,
    Trees = 1ull << 44,
    FirePit = 1ull << 45,
    Flagpole = 1ull << 46,
    Jetty = 1ull << 47,
    Pool = 1ull << 48,
    StringLights = 1ull << 49,
    Hedge = 1ull << 50,
    Truck = 1ull << 51,
    Well = 1ull << 52,
    ClockTower = 1ull << 53,
    RopeBridge = 1ull << 54,
    Stage = 1ull << 55,
    Crows = 1ull << 56,
    House = 1ull << 57,
    Waterfall = 1ull << 58,
    Ducks = 1ull << 59,
    Fireflies = 1ull << 60,
    Terrace = 1ull << 62,   // a row of brick terraced houses, front doors and steps
    Chimneys = 1ull << 63,  // roofs and chimney stacks seen from a roof
};

// The ground decides the colour below the horizon, and Pavement, Path and Gorge add details of
// their own. Floor has no colour of its own and ends up with the same grey as Pavement.
enum class Ground { Floor, Pavement, Grass, Water, Path, Gorge, Stone };

// One place of one story. The first seven fields are filled by position in the helpers of
// placeSpecs(), so a new field belongs after them, with a default. story and id together are the
// key by which the lookups find a row.
struct PlaceSpec {
    int story;
    const char* id;
    bool indoor;
    TimeOfDay time;
    uint32_t wall;   // indoors: the wall; outdoors: the main colour of the buildings or tents
    uint32_t floor;  // indoors: the floor; outdoors: the ground
    uint64_t parts;
    View view = View::Sky;  // what the windows (or the far distance) show
    Weather weather = Weather::Clear;
    Ground ground = Ground::Floor;
    int windows = 1;       // indoors: windows in the back wall (0 none)
    bool arched = false;   // arched windows and doorways
    bool checker = false;  // a checkered floor
    bool stone = false;    // stone walls
    uint32_t moon = 0;     // a moon of this colour (0: the usual)
    // For one of the generic drawings instead (cafe, street, home, school hallway, park): its name.
    const char* generic = nullptr;
    // For a place that is more than its parts: the routine that draws it whole (the parts are unused).
    PlaceDraw own = nullptr;
    // A piece only this place has, with its parts: drawn under them indoors (on the back wall), over them
    // outdoors.
    void (*piece)(Canvas&, const Scene&) = nullptr;
};

// Places drawn whole by a routine of their own (below, after the parts).
void concertArena(Canvas& c, TextPainter& text, const Scene& s);
void backstageCorridor(Canvas& c, TextPainter& text, const Scene& s);
void resortLobby(Canvas& c, TextPainter& text, const Scene& s);
void honeymoonSuite(Canvas& c, TextPainter& text, const Scene& s);
void poolBar(Canvas& c, TextPainter& text, const Scene& s);
void beachIsland(Canvas& c, TextPainter& text, const Scene& s);
void yachtDeck(Canvas& c, TextPainter& text, const Scene& s);
void islandSpa(Canvas& c, TextPainter& text, const Scene& s);
void moonlitCove(Canvas& c, TextPainter& text, const Scene& s);
void cityFlat(Canvas& c, TextPainter& text, const Scene& s);

// Story 6's own pieces.
void longTable(Canvas& c, const Scene& s);
void wallSafe(Canvas& c, const Scene& s);
void judgeBench(Canvas& c, const Scene& s);
void familyPortrait(Canvas& c, const Scene& s);
// Story 7's own pieces.
void tramStop(Canvas& c, const Scene& s);
void clockDial(Canvas& c, const Scene& s);
void riverBridge(Canvas& c, const Scene& s);

const std::vector<PlaceSpec>& placeSpecs() {
    using T = TimeOfDay;
    // Built on the first call and kept for the rest of the run, so pointers to its rows stay valid
    // for the callers that search it.
    static const std::vector<PlaceSpec> list = [] {
        std::vector<PlaceSpec> p;
        // Adds an indoor row and returns a reference so that the less common fields can be set
        // behind the call. The reference points into the growing vector and is void after the next
        // row is added, so each row is finished before another begins.
        auto room = [&](int n, const char* id, T t, uint32_t wall, uint32_t floor,
                        uint64_t parts) -> PlaceSpec& {
            p.push_back({n, id, true, t, wall, floor, parts});
            return p.back();
        };
        // The floor colour is passed as 0 because outdoor drawing takes the ground's colour from
        // Ground instead.
        auto outdoors = [&](int n, const char* id, T t, uint32_t main, Ground g,
                            uint64_t parts) -> PlaceSpec& {
            p.push_back({n, id, false, t, main, 0, parts});
            p.back().ground = g;
            return p.back();
        };
        // Colours and parts are zero because the row leads to one of the five generic drawings,
        // which does not read them. Story and time are what counts here.
        auto generic = [&](int n, const char* id, const char* kind, T t) {
            p.push_back({n, id, true, t, 0, 0, 0});
            p.back().generic = kind;
        };
        // Story 1.
        room(1, "Bedroom", T::Day, 0xCFE3F5, 0xC89F73, Bed | Desk | FairyLights | Boxes).view = View::Trees;
        outdoors(1, "SchoolFront", T::Day, 0xB5533C, Ground::Pavement, SchoolBuilding | Fountain | Trees);
        generic(1, "Hallway", "School", T::Day);
        room(1, "Lab", T::Day, 0xE3EEF0, 0x9AA5AB, LabBenches | Posters | Blackboard).windows = 2;
        room(1, "Cafeteria", T::Day, 0xF6E7C8, 0xD8C8A8, Tables | Counter | Banner).windows = 2;
        room(1, "Gym", T::Dusk, 0xE9D5B7, 0xC8924E, Bleachers | Hoop | Banner | Balloons | StringLights)
            .windows = 0;
        outdoors(1, "Backyard", T::Night, 0xF3E9D2, Ground::Grass, House | Pool | StringLights | Hedge);
        room(1, "Library", T::Dusk, 0xE7D7BD, 0x8D6E4A, Shelves | Tables | Lamp).windows = 2;
        // Story 2.
        generic(2, "Cafe", "Cafe", T::Day);
        generic(2, "Street", "Street", T::Dusk);
        generic(2, "Home", "Home", T::Dusk);
        generic(2, "Park", "Park", T::Day);
        room(2, "Gallery", T::Night, 0xF7F7F2, 0xB9B2A6, Frames | Tables | Lamp).view = View::City;
        outdoors(2, "Festival", T::Day, 0xE76F51, Ground::Pavement,
                 Stalls | Stage | StringLights | Buildings);
        // Story 3.
        {
            // Rows that set several fields stand in a block of their own, which lets the short
            // name s be used again and ends the reference before the next row is added.
            PlaceSpec& s = room(3, "Cottage", T::Day, 0xEDE3D1, 0x9C7B55, Stove | Beams | Herbs | Tables);
            s.view = View::Sea;
            s.weather = Weather::Mist;
        }
        {
            PlaceSpec& s = outdoors(3, "Gates", T::Night, 0x4A4E5A, Ground::Path, Castle | Gates | Crows);
            s.weather = Weather::Fog;
            s.view = View::Sea;
        }
        {
            PlaceSpec& s = room(3, "GreatHall", T::Night, 0x5B4A3F, 0xEDEDED, Staircase | Portrait | Candles);
            s.checker = true;
            s.windows = 0;
            s.stone = true;
        }
        {
            PlaceSpec& s =
                room(3, "Classroom", T::Dusk, 0x6E5A48, 0x7A5A3E, Desk | Blackboard | Posters | Tables);
            s.windows = 2;
            s.arched = true;
        }
        {
            PlaceSpec& s = room(3, "Dorm", T::Night, 0xD9CBB5, 0x8A6A4A, Bed | FairyLights | Trunk | Beams);
            s.view = View::Sea;
        }
        {
            PlaceSpec& s =
                room(3, "Library", T::Night, 0x3E2E24, 0x5A4030, Shelves | Staircase | Lamp | Tables);
            s.arched = true;
        }
        {
            // The council's attic: sloping beams, candlelight, trunks and a round table.
            PlaceSpec& s = room(3, "Attic", T::Night, 0x5C4A3A, 0x6A4E34, Beams | Candles | Trunk | Tables);
            s.windows = 1;
            s.arched = true;
        }
        {
            PlaceSpec& s = room(3, "Archives", T::Night, 0x6B6B63, 0x4E4E48, Cabinets | Boxes | Vault | Lamp);
            s.windows = 0;
            s.stone = true;
        }
        {
            PlaceSpec& s =
                room(3, "Catacombs", T::Night, 0x5E5548, 0x3E3830, Arches | Candles | Stream | Tables);
            s.windows = 0;
            s.stone = true;
        }
        // Story 4.
        {
            PlaceSpec& s = outdoors(4, "MainStreet", T::Day, 0xC98B6B, Ground::Pavement,
                                    Buildings | Bench | StreetLamp | Pines);
            s.view = View::Hills;
        }
        generic(4, "Cafe", "Cafe", T::Day);
        room(4, "Kitchen", T::Day, 0xF7E39C, 0xC9A66B, Stove | Tables | Shelves).view = View::Trees;
        {
            PlaceSpec& s = outdoors(4, "Lake", T::Dusk, 0x1F3A5F, Ground::Water, Jetty | Pines | Fireflies);
            s.view = View::Hills;
        }
        room(4, "Gym", T::Night, 0xE5D3B3, 0xC8924E, Banner | Balloons | Hoop | Tables | StringLights)
            .windows = 0;
        outdoors(4, "Pool", T::Night, 0xF5F5F5, Ground::Grass, House | Pool | StringLights);
        outdoors(4, "Fair", T::Day, 0xE63946, Ground::Grass, Tents | FerrisWheel | StringLights | Stage);
        room(4, "Office", T::Day, 0xF3ECEF, 0xD9D2D6, GlassDesk | Frames | Cabinets | Portrait).view =
            View::City;
        {
            PlaceSpec& s = outdoors(4, "Road", T::Dusk, 0x2E7D32, Ground::Pavement, Pines | Truck);
            s.view = View::Hills;
        }
        // Story 5.
        {
            PlaceSpec& s = room(5, "Attic", T::Dusk, 0x7A6248, 0x6A4E34, Beams | Trunk | Herbs | Boxes);
            s.view = View::Trees;
            s.arched = true;
        }
        {
            PlaceSpec& s = outdoors(5, "Forest", T::Dusk, 0x1E3B2F, Ground::Path, Pines);
            s.weather = Weather::Fog;
        }
        outdoors(5, "Camp", T::Dusk, 0x7D7A58, Ground::Grass, Tents | FirePit | Flagpole | Pines);
        {
            PlaceSpec& s =
                outdoors(5, "Bridge", T::Dusk, 0x5B4A36, Ground::Gorge, RopeBridge | Pines | Waterfall);
            s.weather = Weather::Mist;
        }
        {
            PlaceSpec& s =
                outdoors(5, "Village", T::Night, 0x8A8579, Ground::Stone, StoneHouses | Well | ClockTower);
            s.weather = Weather::Fog;
            // A colour other than 0 makes outdoorParts() leave out the usual moon and paint one of
            // this colour.
            s.moon = 0xD62828;
        }
        {
            PlaceSpec& s = room(5, "Chapel", T::Night, 0x6F665A, 0x4F483F, Pews | Candles | Arches);
            s.arched = true;
            s.stone = true;
        }
        {
            PlaceSpec& s = room(5, "Cave", T::Night, 0x3B3631, 0x2C2823, Candles | Arches);
            s.windows = 0;
            s.stone = true;
        }
        // Story 6.
        {
            PlaceSpec& s = room(6, "Dining", T::Night, 0x4A2E2A, 0x5A3A28, Portrait);
            s.windows = 2;
            s.arched = true;
            s.view = View::Hills;
            s.piece = longTable;
        }
        {
            PlaceSpec& s = room(6, "Hall", T::Dusk, 0x6B5B4E, 0xE8E0D0, Staircase | Candles);
            s.checker = true;
            s.windows = 0;
            s.piece = familyPortrait;
        }
        {
            PlaceSpec& s = room(6, "Study", T::Night, 0x3E2E24, 0x5A4030, Shelves | Desk | Lamp);
            s.windows = 0;
            s.piece = wallSafe;
        }
        {
            PlaceSpec& s = outdoors(6, "Garden", T::Dusk, 0xE8D9B5, Ground::Grass, House | Hedge | Fountain);
            s.view = View::Hills;
        }
        {
            PlaceSpec& s = room(6, "Chapel", T::Night, 0x7A7064, 0x55504A, Pews | Candles | Arches);
            s.arched = true;
            s.stone = true;
            s.windows = 0;
        }
        room(6, "Bedroom", T::Night, 0xD8C8B8, 0x8A6A4A, Bed | Trunk).view = View::Hills;
        {
            PlaceSpec& s = room(6, "Vault", T::Day, 0xB0B7BF, 0x8C8C84, Vault | Cabinets);
            s.windows = 0;
        }
        {
            PlaceSpec& s = room(6, "Court", T::Day, 0xD9C7A8, 0x7A5A3E, Pews);
            s.windows = 2;
            s.arched = true;
            s.piece = judgeBench;
        }
        {
            PlaceSpec& s = outdoors(6, "Street", T::Dusk, 0xF2EEE6, Ground::Stone, StoneHouses | StreetLamp);
            s.view = View::Hills;
        }
        // Story 7.
        {
            PlaceSpec& s =
                outdoors(7, "Street", T::Night, 0x6D5A7B, Ground::Pavement, Buildings | StreetLamp);
            s.weather = Weather::Rain;
            s.piece = tramStop;
        }
        outdoors(7, "Station", T::Night, 0x5B5048, Ground::Stone,
                 Buildings | ClockTower | Fountain | Bench | StreetLamp);
        {
            PlaceSpec& s =
                room(7, "Cafe", T::Night, 0xE8C9A0, 0x8D6E4A, Counter | Tables | Lamp | FairyLights);
            s.view = View::City;
            s.windows = 2;
        }
        {
            PlaceSpec& s = room(7, "Home", T::Night, 0xD7CCE8, 0xB08A64, Sofa | Boxes | Lamp | Posters);
            s.view = View::City;
        }
        {
            PlaceSpec& s = room(7, "Office", T::Day, 0xEEF3F6, 0xCFD8DC, GlassDesk | Lamp | Tables);
            s.view = View::City;
            s.windows = 2;
        }
        {
            PlaceSpec& s = room(7, "Clockroom", T::Night, 0x5C4A3A, 0x6A4E34, Beams | Candles | Desk);
            s.windows = 0;
            s.piece = clockDial;
        }
        {
            PlaceSpec& s = outdoors(7, "Bridge", T::Dusk, 0x8A7F70, Ground::Water, StreetLamp);
            s.view = View::City;
            s.piece = riverBridge;
        }
        // Story 10.
        {
            PlaceSpec& s = room(10, "Kitchen", T::Day, 0xFBE9C6, 0xB98B5E, Stove | Tables | Herbs);
            s.view = View::Trees;
            s.windows = 2;
        }
        {
            PlaceSpec& s =
                outdoors(10, "Lane", T::Dusk, 0xA0522D, Ground::Pavement, Terrace | StreetLamp | Trees);
            s.view = View::City;
        }
        outdoors(10, "Garden", T::Dusk, 0xB5654A, Ground::Grass, Terrace | Hedge | Trees);
        {
            PlaceSpec& s = room(10, "NextDoor", T::Night, 0x8D8577, 0x7A5A3E, Boxes | Sofa | Lamp);
            s.view = View::City;
        }
        {
            PlaceSpec& s = room(10, "Basement", T::Night, 0x6B6257, 0x4E4840, Shelves | Boxes | Lamp);
            s.windows = 0;
            s.stone = true;
        }
        outdoors(10, "Roof", T::Night, 0x4E4A5E, Ground::Stone, Buildings | Chimneys);
        outdoors(10, "Party", T::Day, 0xB5533C, Ground::Pavement, Terrace | Stalls | StringLights);
        room(10, "Agency", T::Day, 0xEEF1F4, 0xCFD6DC, GlassDesk | Frames | Cabinets).view = View::City;
        {
            PlaceSpec& s = outdoors(10, "Snow", T::Night, 0x8E4A36, Ground::Pavement, Terrace | StreetLamp);
            s.weather = Weather::Snow;
        }
        // Story 11.
        {
            PlaceSpec& s =
                room(11, "Garage", T::Night, 0x6D6A66, 0x5A5A5A, Boxes | Posters | FairyLights | Lamp);
            s.windows = 0;
        }
        {
            PlaceSpec& s =
                outdoors(11, "Pier", T::Dusk, 0x8D6E4A, Ground::Water, Jetty | StringLights | FerrisWheel);
            s.view = View::Sea;
        }
        {
            PlaceSpec& s =
                outdoors(11, "Street", T::Night, 0x5D6D7E, Ground::Pavement, Buildings | StreetLamp);
            s.weather = Weather::Rain;
        }
        outdoors(11, "Club", T::Night, 0x2E2A4F, Ground::Stone, Buildings | Stage | StringLights);
        {
            PlaceSpec& s = outdoors(11, "Beach", T::Dusk, 0xC9A66B, Ground::Path, FirePit);
            s.view = View::Sea;
        }
        {
            PlaceSpec& s = room(11, "Diner", T::Night, 0xF3D9B1, 0xE0E0E0, Counter | Tables | Lamp);
            s.view = View::City;
            s.checker = true;
        }
        {
            PlaceSpec& s = room(11, "Home", T::Dusk, 0xDCE8E0, 0xB98B5E, Stove | Tables | Herbs);
            s.view = View::City;
            s.windows = 2;
        }
        // Story 12.
        generic(12, "Cafe", "Cafe", T::Night);
        generic(12, "Home", "Home", T::Night);
        {
            PlaceSpec& s = outdoors(12, "Street", T::Night, 0x7E57C2, Ground::Pavement,
                                    Buildings | StreetLamp | StringLights);
            s.weather = Weather::Rain;
        }
        {
            PlaceSpec& s = room(12, "Studio", T::Day, 0xF2F2F2, 0xC9B79C, Tables | Frames | Lamp);
            s.windows = 0;
        }
        // With own set, drawSpec() hands the whole picture to that routine. The wall and floor
        // colours in the row are then not read by it, so recolouring such a place means editing
        // the routine.
        room(12, "Arena", T::Night, 0x1A1033, 0x2A2A2A, 0).own = concertArena;
        room(12, "Backstage", T::Night, 0x4A4458, 0x3A3A3A, 0).own = backstageCorridor;
        outdoors(12, "RedCarpet", T::Night, 0xB71C1C, Ground::Pavement, Buildings | StringLights | Stage);
        outdoors(12, "Rooftop", T::Night, 0x3949AB, Ground::Stone, Buildings | Pool | StringLights);
        {
            PlaceSpec& s = room(12, "Jet", T::Dusk, 0xF3E9DA, 0xD8C8B0, Sofa | Tables);
            s.windows = 2;
            s.arched = true;
        }
        // Story 13.
        room(13, "Lobby", T::Day, 0xF8F4EC, 0xE7B98A, 0).own = resortLobby;
        room(13, "Suite", T::Dusk, 0xF4E9DC, 0xC9A27A, 0).own = honeymoonSuite;
        outdoors(13, "PoolBar", T::Day, 0x26C6DA, Ground::Stone, 0).own = poolBar;
        outdoors(13, "Beach", T::Day, 0x4DD0E1, Ground::Water, 0).own = beachIsland;
        outdoors(13, "Yacht", T::Dusk, 0xB98A5E, Ground::Water, 0).own = yachtDeck;
        room(13, "Spa", T::Dusk, 0x8C7B6B, 0x6E6259, 0).own = islandSpa;
        outdoors(13, "Cove", T::Night, 0x121418, Ground::Water, 0).own = moonlitCove;
        room(13, "Flat", T::Night, 0x8E9AAF, 0x8D6E4A, 0).own = cityFlat;
        // Story 14.
        {
            PlaceSpec& s =
                outdoors(14, "House", T::Night, 0x2E2A33, Ground::Path, House | Pines | Crows | Gates);
            s.weather = Weather::Fog;
            s.view = View::Hills;
        }
        {
            PlaceSpec& s = room(14, "Hall", T::Night, 0x2F4A3A, 0x4A3626, Staircase | Portrait | Candles);
            s.windows = 0;
        }
        {
            PlaceSpec& s = room(14, "Bedroom", T::Night, 0x5A5E6E, 0x6A5038, Bed | Trunk | Lamp);
            s.view = View::Trees;
            s.weather = Weather::Rain;
        }
        room(14, "Kitchen", T::Dusk, 0xC9BFA4, 0x7A6A58, Stove | Tables | Lamp).view = View::Hills;
        {
            PlaceSpec& s =
                room(14, "Nursery", T::Night, 0x8A7A86, 0x5E4A3A, Bed | Trunk | Portrait | Candles);
            s.weather = Weather::Fog;
            s.arched = true;
        }
        {
            PlaceSpec& s = room(14, "Basement", T::Night, 0x4A4640, 0x34302A, Boxes | Shelves | Lamp);
            s.windows = 0;
            s.stone = true;
        }
        {
            PlaceSpec& s = room(14, "Chapel", T::Night, 0x6F665A, 0x4F483F, Pews | Candles | Arches);
            s.arched = true;
            s.stone = true;
        }
        {
            PlaceSpec& s = room(14, "Cottage", T::Dusk, 0xE3D3B5, 0x8C6A48, Stove | Beams | Herbs | Tables);
            s.view = View::Hills;
        }
        return p;
    }();
    return list;
}

// The line where wall meets floor in rooms built from parts. backWall() and roomParts() both use
// it; furniture given relative to it would move along, while pieces with fixed heights would stay
// behind.
float roomFloorTop() { return 1300; }

void backWall(Canvas& c, const Scene& s, const PlaceSpec& p) {
    Color wall = Color::hex(p.wall);
    // At night the wall is darkened before anything is derived from it, so stones and wainscot
    // darken with it.
    if (s.time == TimeOfDay::Night) wall = wall.darker(0.25f);
    c.fill(wall);
    const float top = roomFloorTop();
    if (p.stone) {
        SeededRandom random(s.seed + 41);
        // Stones of 112 by 62 sit in cells of 120 by 70, which leaves joints of 8. Odd rows start
        // at -60, half a stone to the left, so the vertical joints are staggered.
        for (float y = 0; y < top; y += 70)
            for (float x = (static_cast<int>(y / 70) % 2) * -60.0f; x < W; x += 120)
                c.paint(Shape::roundRect(x + 4, y + 4, 112, 62, 10),
                        wall.mix(colors::black, random.range(0.05f, 0.2f)));
    } else {
        c.paint(Shape::rect(0, top - 90, W, 90), wall.darker(0.12f));  // wainscot
        c.paint(Shape::rect(0, top - 96, W, 8), wall.darker(0.25f));
    }
    Color floor = Color::hex(p.floor);
    // checker is tested before stone, so a stone-walled hall with both flags gets the strong
    // 120-pixel chequer and not the faint 160-pixel slabs.
    if (p.checker)
        floorTiles(c, top, floor, floor.darker(0.7f), 120);
    else if (p.stone)
        floorTiles(c, top, floor, floor.darker(0.1f), 160);
    else
        woodFloor(c, top, floor);
}

// Paints what is seen through an opening: sky, then the chosen distance, then a haze for mist or
// fog. The trees are not cut to the bounds here, so the caller has to clip the result to the
// glass.
void viewThrough(Canvas& c, const Scene& s, const PlaceSpec& p, Bounds b) {
    sky(c, s, b);
    Shape box = Shape::rect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    float w = b.x1 - b.x0, h = b.y1 - b.y0;
    switch (p.view) {
        case View::Sea:
            // The water begins 62 percent of the way down. In a window 460 high whose top is at
            // 300 that is y 585, just under the foot of the sail, which ends at 60 percent.
            c.paint(Shape::rect(b.x0, b.y0 + h * 0.62f, w, h * 0.38f).intersect(box), Color::hex(0x46648C));
            c.paint(Shape::polygon({{b.x0 + w * 0.3f, b.y0 + h * 0.6f},
                                    {b.x0 + w * 0.42f, b.y0 + h * 0.6f},
                                    {b.x0 + w * 0.36f, b.y0 + h * 0.42f}})
                        .intersect(box),
                    colors::white.withAlpha(0.85f));
            break;
        case View::Trees:
            // The trees stand 10 below the lower edge, so no trunk foot shows inside the window.
            for (float x = b.x0 + 20; x < b.x1; x += 90)
                tree(c, x, b.y1 + 10, h * 0.35f, Color::hex(0x3F7D3A).withAlpha(0.95f));
            break;
        case View::City:
            skyline(c, s, b.y1, h * 0.6f, skyTop(s.time).mix(colors::black, 0.4f), 0.35f, b);
            break;
        case View::Hills:
            c.paint(Shape::ellipse({b.x0 + w * 0.3f, b.y1}, w * 0.6f, h * 0.35f).intersect(box),
                    Color::hex(0x4F7F52));
            break;
        default:
            break;
    }
    // The haze is 30 percent white over the view alone; the weather step of drawSpec() adds its
    // own veil to the whole picture later.
    if (p.weather == Weather::Mist || p.weather == Weather::Fog) c.paint(box, colors::white.withAlpha(0.3f));
}

void windows(Canvas& c, const Scene& s, const PlaceSpec& p) {
    if (p.windows <= 0) return;
    // One window is 380 wide and stands at x 620. With more, each is 260 wide and they start at
    // 150 in steps of 520, so a pair stands at 150 and 670.
    float w = p.windows == 1 ? 380.0f : 260.0f, h = 460;
    for (int i = 0; i < p.windows; ++i) {
        float x = p.windows == 1 ? 620.0f : 150.0f + i * 520.0f, y = 300;
        // The pale plate reaches 20 beyond the glass. For an arched window its corner radius is
        // half the glass plus those 20, which keeps the frame evenly wide round the curve.
        c.paint(Shape::roundRect(x - 20, y - 20, w + 40, h + 40, p.arched ? w / 2 + 20 : 10),
                Color::hex(0xF1EBE3));
        // The view is painted on a separate canvas of full size, so it can use the same
        // coordinates, be clipped to the glass in one go and be laid back at 0, 0.
        Canvas pane(static_cast<int>(W), static_cast<int>(H));
        viewThrough(pane, s, p, {x, y, x + w, y + h});
        // A rounded box with radius w / 2 is round at both ends; the rectangle added from y + w /
        // 2 squares off the lower end. For a width of 380 the curve takes the upper 190 and
        // straight sides the other 270.
        Shape glass = p.arched
                          ? Shape::roundRect(x, y, w, h, w / 2).unite(Shape::rect(x, y + w / 2, w, h - w / 2))
                          : Shape::rect(x, y, w, h);
        pane.clip(glass);
        c.draw(pane, 0, 0);
        // The bars are cut to the glass, since in an arched window a plain bar would stick out
        // past the curve.
        c.paint(Shape::rect(x + w / 2 - 7, y, 14, h).intersect(glass), Color::hex(0xF1EBE3));
        c.paint(Shape::rect(x, y + h * 0.55f, w, 14).intersect(glass), Color::hex(0xF1EBE3));
    }
}

void outline(Canvas& c, const Shape& s, Color fill, float width = 4) {
    // The darker, grown shape goes underneath, so the line lies outside the shape and the fill
    // keeps its size: a box 100 wide with the usual width of 4 covers 108.
    c.paint(s.grown(width), fill.darker(0.45f));
    c.paint(s, fill);
}

void roomParts(Canvas& c, const Scene& s, const PlaceSpec& p) {
    const float top = roomFloorTop();
    const Color accent = s.palette.accent;
    // One generator serves the parts in the order of the tests below. Giving a place another part
    // that draws from it, such as Posters, therefore changes the colours and positions of those
    // that follow, such as Balloons and Candles. The order of the tests is also the depth order,
    // so the last ones stand in front.
    SeededRandom random(s.seed + 77);
    const uint64_t parts = p.parts;
    const bool night = s.time == TimeOfDay::Night;
    if (parts & Beams)
        for (float x = 60; x < W; x += 300)
            outline(c, Shape::polygon({{x, 0}, {x + 60, 0}, {x + 40, 200}, {x + 20, 200}}),
                    Color::hex(0x6B4A2E));
    if (parts & Arches)
        for (float x : {120.0f, 640.0f}) {
            // A rounded box would curve at the bottom too, so a rectangle from 540 down squares it
            // off and the opening meets the floor. 540 is the top at 380 plus the radius of 160.
            Shape arch =
                Shape::roundRect(x, 380, 320, top - 380, 160).unite(Shape::rect(x, 540, 320, top - 540));
            c.paint(arch.grown(24), Color::hex(p.wall).darker(0.35f));
            c.paint(arch, colors::black.withAlpha(0.7f));
        }
    if (parts & Shelves)
        for (float x : {40.0f, 800.0f}) {
            outline(c, Shape::rect(x, 260, 240, top - 260), Color::hex(0x6D4C33));
            // Eight books to a board, each 22 wide in steps of 26. The top moves by up to 30 and
            // the height varies from 80 to 110 independently, so the row looks uneven; the hue is
            // random at a muted saturation.
            for (float y = 300; y < top - 40; y += 150)
                for (float bx = x + 14; bx < x + 220; bx += 26)
                    c.paint(Shape::rect(bx, y + random.range(0, 30), 22, 110 - random.range(0, 30)),
                            Color::hsv(random.range(0, 360), 0.5f, 0.6f));
        }
    if (parts & Cabinets)
        for (float x = 40; x < W - 100; x += 250) {
            // The cabinets run 40 past the floor line, which sets them slightly in front of the
            // wall.
            outline(c, Shape::rect(x, 640, 200, top - 640 + 40), Color::hex(0x7E8A8F));
            for (float y = 680; y < top; y += 150)
                c.paint(Shape::roundRect(x + 70, y, 60, 16, 6), Color::hex(0xC9D1D4));
        }
    if (parts & Lockers)
        for (float x = 0; x < W; x += 110)
            outline(c, Shape::rect(x + 6, 520, 98, top - 520), Color::hex(0x2E6DA4), 3);
    if (parts & Blackboard) {
        outline(c, Shape::rect(260, 260, 560, 320), Color::hex(0x2F4538), 10);
        c.paint(Shape::polyline({{320, 340}, {420, 330}, {520, 350}}, 3), colors::white.withAlpha(0.7f));
        c.paint(Shape::ring({660, 420}, 50, 4), colors::white.withAlpha(0.7f));
        c.paint(Shape::circle({660, 420}, 16), colors::white.withAlpha(0.7f));
    }
    if (parts & Posters)
        for (int i = 0; i < 3; ++i) {
            // Three posters at x 80, 410 and 740; the hue comes from the shared generator.
            float x = 80 + i * 330.0f;
            outline(c, Shape::rect(x, 660, 160, 210), Color::hsv(random.range(0, 360), 0.45f, 0.9f), 3);
            c.paint(Shape::circle({x + 80, 740}, 40), colors::white.withAlpha(0.6f));
        }
    if (parts & Portrait) {
        outline(c, Shape::rect(380, 180, 320, 420), Color::hex(0xB08D57), 12);
        c.paint(Shape::rect(400, 200, 280, 380), Color::hex(0x2B2522));
        c.paint(Shape::ellipse({540, 330}, 60, 76), Color::hex(0x4A3F3A));
        c.paint(Shape::polygon({{450, 580}, {480, 420}, {600, 420}, {630, 580}}), Color::hex(0x111111));
    }
    if (parts & Frames)
        for (int i = 0; i < 4; ++i) {
            // Four frames at x 60, 310, 560 and 810, every second one 90 lower.
            float x = 60 + i * 250.0f, y = 420 + (i % 2) * 90.0f;
            outline(c, Shape::rect(x, y, 190, 230), Color::hex(0x222222), 6);
            c.paint(Shape::rect(x + 14, y + 14, 162, 202), Color::hex(0xF4F1EA));
            c.paint(Shape::polyline(
                        {{x + 30, y + 170}, {x + 80, y + 90}, {x + 120, y + 140}, {x + 160, y + 60}}, 3),
                    Color::hex(0x333333));
            // A faint beam widens from 10 at the ceiling to the 190 of the frame, as if a
            // spotlight hung above it.
            c.paint(Shape::polygon({{x + 95, 0}, {x + 105, 0}, {x + 190, y}, {x, y}}),
                    Color::hex(0xFFF5D6).withAlpha(0.12f));
        }
    if (parts & Staircase) {
        for (int i = 0; i < 9; ++i) {
            // Nine steps, each 80 higher and starting 30 further right, and each runs on to the
            // right edge so that the staircase is solid. The first covers y 1220 to 1300 from x
            // 600, the last y 580 to 660 from x 840.
            float y = top - i * 80.0f, x = 600 + i * 30.0f;
            outline(c, Shape::rect(x, y - 80, W - x, 80), Color::hex(0x6B4A33), 3);
        }
        // The rail climbs with the steps, from 110 above the floor at the foot to 830 above it at
        // the top.
        c.paint(Shape::polyline({{600, top - 110}, {870, top - 830}}, 8), Color::hex(0x3E2A1C));
    }
    if (parts & Trophies) outline(c, Shape::rect(760, 600, 260, 340), Color::hex(0x8B5E3C));
    if (parts & Banner) {
        outline(c, Shape::rect(200, 120, 680, 150), accent, 4);
        c.paint(Shape::star({270, 195}, 40, 16, 5), colors::white);
        c.paint(Shape::star({810, 195}, 40, 16, 5), colors::white);
    }
    if (parts & Bleachers)
        for (int i = 0; i < 5; ++i)
            outline(c, Shape::rect(0, 720 + i * 110.0f, 420 + i * 40.0f, 110), Color::hex(0x9E7B55), 3);
    if (parts & Hoop) {
        c.paint(Shape::ring({540, top + 260}, 220, 6).intersect(Shape::rect(0, top + 20, W, 600)),
                colors::white.withAlpha(0.8f));
        // The lines of the court lie on the floor, below the floor line, and are painted before
        // the board and the net.
        c.paint(Shape::rect(0, top + 40, W, 6), colors::white.withAlpha(0.8f));
        outline(c, Shape::rect(700, 420, 260, 170), colors::white, 6);
        c.paint(Shape::ring({830, 620}, 50, 8), Color::hex(0xE67E22));
        c.paint(Shape::polygon({{785, 625}, {875, 625}, {855, 720}, {805, 720}}),
                colors::white.withAlpha(0.5f));
    }
    if (parts & Balloons)
        for (int i = 0; i < 8; ++i) {
            Point b{random.range(60, W - 60), random.range(120, 500)};
            // The string is painted first so that the balloon covers its upper end.
            c.paint(Shape::capsule(b, {b.x + 10, b.y + 180}, 1.5f), colors::white.withAlpha(0.7f));
            c.paint(Shape::ellipse(b, 38, 48), Color::hsv(random.range(0, 360), 0.6f, 0.95f));
        }
    if (parts & (FairyLights | StringLights))
        for (int row = 0; row < 2; ++row)
            for (float x = 0; x < W; x += 54) {
                // Half a sine wave across the picture lets the chain hang: the first row goes from
                // 110 at the left to 170 in the middle and back, the second hangs 200 lower. y
                // grows downwards, so adding to it makes the sag.
                float y = 110 + row * 200 + std::sin(x / W * 3.14159f) * 60;
                c.paint(Shape::circle({x, y}, 9), Color::hex(0xFFE08A));
                c.paint(Shape::circle({x, y}, 22), Color::hex(0xFFE08A).withAlpha(night ? 0.3f : 0.15f));
            }
    if (parts & Herbs)
        for (float x = 100; x < 1000; x += 150)
            c.paint(Shape::capsule({x, 210}, {x + 10, 330}, 12), Color::hex(0x6B8E4E));
    // The third box, at x 120, is raised by 150. Its lower edge comes to 1340, just over the tops
    // of the other two at 1360, so it looks stacked on them.
    if (parts & Boxes)
        for (float x : {60.0f, 190.0f, 120.0f})
            outline(c, Shape::rect(x, top + 60 - (x == 120.0f ? 150.0f : 0.0f), 140, 130),
                    Color::hex(0xC8A06A), 3);
    if (parts & Trunk) {
        outline(c, Shape::roundRect(700, top + 60, 300, 170, 30), Color::hex(0x5D3A1E));
        c.paint(Shape::rect(700, top + 120, 300, 14), Color::hex(0xB08D57));
    }
    if (parts & Vault) {
        outline(c, Shape::circle({800, 900}, 240), Color::hex(0x8C8C84), 10);
        c.paint(Shape::ring({800, 900}, 150, 16), Color::hex(0x6E6E66));
        // Four spokes a quarter turn apart, 1.5708 being half of pi, make the wheel's handle.
        for (int i = 0; i < 4; ++i)
            c.paint(
                Shape::capsule({800, 900},
                               {800 + std::cos(i * 1.5708f) * 120, 900 + std::sin(i * 1.5708f) * 120}, 10),
                Color::hex(0x5A5A52));
    }
    if (parts & Stream)
        c.paint(Shape::polygon({{0, top + 300}, {W, top + 220}, {W, top + 360}, {0, top + 440}}),
                Color::hex(0x35506B));
    if (parts & Stove) {
        outline(c, Shape::rect(640, 860, 320, top - 860 + 60), Color::hex(0x2F6FA3));
        for (float x : {720.0f, 880.0f}) c.paint(Shape::ellipse({x, 870}, 50, 12), Color::hex(0x1E1E1E));
        outline(c, Shape::roundRect(680, 770, 110, 90, 30), Color::hex(0xC0392B));  // kettle
    }
    if (parts & Counter) {
        outline(c, Shape::rect(0, 960, 620, top - 960 + 80), Color::hex(0x8B5E3C));
        outline(c, Shape::rect(60, 840, 200, 120), Color::hex(0xB87333));
    }
    if (parts & Desk) {
        outline(c, Shape::rect(80, 1060, 380, 40), Color::hex(0x8D6E4A));
        c.paint(Shape::rect(100, 1100, 24, 300).unite(Shape::rect(416, 1100, 24, 300)), Color::hex(0x6D4C33));
        c.paint(Shape::rect(150, 1010, 120, 50), colors::white);  // papers
    }
    if (parts & GlassDesk) {
        c.paint(Shape::rect(240, 1120, 600, 30), Color::hex(0xBFE3F0).withAlpha(0.8f));
        // The legs go down after the glass top, and the chair after both, so it stands in front of
        // the desk.
        c.paint(Shape::rect(260, 1150, 14, 260).unite(Shape::rect(806, 1150, 14, 260)), Color::hex(0x9BB8C4));
        outline(c, Shape::roundRect(470, 960, 140, 170, 30), Color::hex(0xE91E63));  // the pink chair
    }
    if (parts & LabBenches)
        for (int i = 0; i < 2; ++i) {
            // The second bench is 260 lower and painted later, so its glassware stands in front of
            // the first bench.
            float y = 1180 + i * 260.0f;
            outline(c, Shape::rect(60, y, W - 120, 60), Color::hex(0x222222));
            for (float x = 180; x < W - 150; x += 260) {
                c.paint(Shape::roundRect(x, y - 90, 46, 90, 12),
                        Color::hsv(random.range(150, 250), 0.4f, 0.9f).withAlpha(0.85f));
                c.paint(Shape::polygon({{x + 100, y}, {x + 160, y}, {x + 140, y - 80}, {x + 120, y - 80}}),
                        Color::hex(0xB8E994).withAlpha(0.8f));
            }
        }
    if (parts & Tables)
        for (float x : {200.0f, 540.0f, 880.0f}) {
            // The table tops lie at 1480, and the legs start 20 lower, inside the ellipse, so that
            // no gap opens between top and leg.
            outline(c, Shape::ellipse({x, top + 180}, 130, 34), Color::hex(0xA1887F));
            c.paint(Shape::rect(x - 12, top + 200, 24, 180), Color::hex(0x6D4C41));
        }
    if (parts & Bed) {
        outline(c, Shape::roundRect(520, 1100, 520, 200, 20), Color::hex(0x3F51B5));
        for (float x = 560; x < 1020; x += 70)
            c.paint(Shape::star({x, 1180}, 14, 6, 5), Color::hex(0xFFD54F));
        // The pillow is laid over the cover and the end post comes last, which keeps both in front
        // of the starred blanket.
        outline(c, Shape::roundRect(540, 1040, 160, 70, 30), colors::white);
        c.paint(Shape::rect(1000, 960, 40, 400), Color::hex(0x5D4037));
    }
    if (parts & Sofa) outline(c, Shape::roundRect(200, 1060, 600, 260, 60), accent.darker(0.2f));
    if (parts & Pews)
        for (int i = 0; i < 3; ++i) {
            // Each row is 180 lower and its halves move 20 further apart, so the aisle widens
            // towards the viewer: 200, then 240, then 280.
            float y = top + 40 + i * 180.0f;
            outline(c, Shape::rect(60 - i * 20.0f, y, 380, 50), Color::hex(0x5D4037));
            outline(c, Shape::rect(640 + i * 20.0f, y, 380, 50).intersect(Shape::rect(0, 0, W, H)),
                    Color::hex(0x5D4037));
        }
    if (parts & Lamp) pendantLamp(c, s, 540, 160);
    if (parts & Candles)
        for (int i = 0; i < 7; ++i) {
            // Halo, stick and flame are painted in that order for one candle after another.
            // Heights run from 500 on the wall to 200 below the floor line, so the lights are
            // scattered over wall and floor.
            Point p{random.range(60, W - 60), random.range(500, top + 200)};
            c.paint(Shape::circle(p, 60), Color::hex(0xFFB347).withAlpha(0.14f));
            c.paint(Shape::rect(p.x - 10, p.y, 20, 60), Color::hex(0xF5F0E1));
            c.paint(Shape::ellipse({p.x, p.y - 14}, 8, 16), Color::hex(0xFFC93C));
        }
}

// Outdoors: the sky, the far view, the ground, then what stands there.
void outdoorParts(Canvas& c, const Scene& s, const PlaceSpec& p) {
    // Most distances below are counted from this line. The sky runs to 1350 and the ground is
    // painted from 1230 down, so the overlap leaves no gap between them.
    const float horizon = 1150;
    const uint64_t parts = p.parts;
    const bool night = s.time == TimeOfDay::Night;
    // As in the rooms, one generator feeds the parts in turn; adding a part that draws from it
    // changes the random details of those tested later.
    SeededRandom random(s.seed + 91);
    // The scene is copied so that the moon can be switched off for this sky without touching the
    // caller's.
    Scene sceneSky = s;
    sceneSky.moon = p.moon == 0;
    sky(c, sceneSky, {0, 0, W, horizon + 200});
    // A place with its own moon colour gets a disc with a wide faint halo, painted straight after
    // the sky so that hills, roofs and trees can stand before it.
    if (p.moon) {
        Point moon{W * 0.75f, 380};
        c.paint(Shape::circle(moon, 200), Color::hex(p.moon).withAlpha(0.15f));
        c.paint(Shape::circle(moon, 90), Color::hex(p.moon));
    }
    Color main = Color::hex(p.wall);
    if (p.view == View::Hills)
        c.paint(Shape::ellipse({300, horizon}, 700, 260).unite(Shape::ellipse({900, horizon}, 600, 200)),
                Color::hex(night ? 0x1F3A2C : 0x5E8C5A));
    // The strip of water starts 40 above the horizon line. Its lower part disappears under the
    // ground when that is painted later.
    if (p.view == View::Sea || p.ground == Ground::Water)
        c.paint(Shape::rect(0, horizon - 40, W, 200), Color::hex(night ? 0x1B2A44 : 0x4A6F9C));
    if (parts & Castle) {
        Color stone = Color::hex(0x3A3D48);
        c.paint(
            Shape::polygon({{0, horizon - 100}, {W, horizon - 60}, {W, horizon + 100}, {0, horizon + 100}}),
            Color::hex(0x2B2E36));
        // Each entry holds a tower's left edge, width and height. The first one, 700 high, starts
        // at y 450 and its roof comes to a point 180 above that, at 270.
        for (auto [x, w, h] :
             {std::tuple{180.0f, 120.0f, 700.0f}, {420.0f, 260.0f, 520.0f}, {740.0f, 140.0f, 820.0f}}) {
            c.paint(Shape::rect(x, horizon - h, w, h), stone);
            c.paint(Shape::polygon(
                        {{x - 20, horizon - h}, {x + w / 2, horizon - h - 180}, {x + w + 20, horizon - h}}),
                    stone.darker(0.3f));
            // Windows every 120 down the middle of the tower, each with a brightness of its own,
            // so some look lit and others nearly dark.
            for (float wy = horizon - h + 80; wy < horizon - 60; wy += 120)
                c.paint(Shape::roundRect(x + w / 2 - 16, wy, 32, 60, 16),
                        Color::hex(0xFFD37A).withAlpha(random.range(0.3f, 0.9f)));
        }
    }
    if (parts & Pines) {
        // Two rows of trees: the back one with heights of 342 to 558 standing at 1190, the front
        // one darker, with 456 to 744, at 1250 and shifted 60 sideways, so its trees fill the gaps
        // of the first.
        for (int layer = 0; layer < 2; ++layer)
            for (float x = -40 + layer * 60; x < W + 40; x += 120) {
                float h = random.range(380, 620) * (layer ? 1.2f : 0.9f), base = horizon + 40 + layer * 60;
                Color pine = Color::hex(layer ? 0x1E3B2F : 0x2F5A45).mix(colors::black, night ? 0.5f : 0.0f);
                c.paint(Shape::polygon({{x - 70, base}, {x, base - h}, {x + 70, base}}), pine);
            }
    }
    if (parts & SchoolBuilding) {
        outline(c, Shape::rect(100, 560, 880, 620), main);
        c.paint(Shape::polygon({{80, 560}, {540, 380}, {1000, 560}}), main.darker(0.3f));
        // Six columns and three rows of windows; the last row starts at 960, which leaves the wall
        // below free for the steps.
        for (float x = 160; x < 940; x += 130)
            for (float y = 620; y < 1000; y += 170)
                outline(c, Shape::rect(x, y, 80, 110), Color::hex(0xDDEEFF), 4);
        // Four steps, each 25 lower, starting 20 further left and 40 wider, so the flight spreads
        // from 320 to 440 about the same middle.
        for (int i = 0; i < 4; ++i)
            c.paint(Shape::rect(380 - i * 20.0f, 1100 + i * 25.0f, 320 + i * 40.0f, 25), colors::white);
    }
    if (parts & House) {
        outline(c, Shape::rect(120, 520, 840, 620), main);
        c.paint(Shape::polygon({{90, 520}, {540, 300}, {990, 520}}), main.darker(0.35f));
        // Night alone lights these windows; at dusk they keep the pale glass of the day.
        for (float x = 200; x < 900; x += 200)
            for (float y = 600; y < 1000; y += 220)
                c.paint(Shape::rect(x, y, 120, 140), night ? Color::hex(0xFFD37A) : Color::hex(0xCFE8F7));
    }
    if (parts & Buildings)
        skyline(c, s, horizon + 80, 650, main, night ? 0.6f : 0.3f, {0, 0, W, horizon + 80});
    if (parts & StoneHouses)
        for (float x = 20; x < W; x += 270) {
            // The houses share one colour, and up to 20 percent of black at random tells
            // neighbours apart.
            outline(c, Shape::rect(x, 820, 220, 340), main.mix(colors::black, random.range(0, 0.2f)));
            c.paint(Shape::polygon({{x - 20, 820}, {x + 110, 700}, {x + 240, 820}}), Color::hex(0x4A4038));
            c.paint(Shape::rect(x + 80, 1020, 60, 140), Color::hex(0x2A2420));
        }
    if (parts & Terrace) {
        const float base = horizon + 80;
        // Three houses of 360 stand side by side without a gap. Their walls end at 1230, the line
        // where the ground begins.
        for (int i = 0; i < 3; ++i) {
            float x = i * 360.0f;
            // Each front takes a random share of black, and the middle one also a little white, so
            // that the row does not read as one wall.
            Color brick =
                main.mix(colors::black, random.range(0.0f, 0.18f)).mix(colors::white, i == 1 ? 0.08f : 0);
            outline(c, Shape::rect(x, 520, 360, base - 520), brick);
            // Thin darker lines every 44 stand for the courses of brick; they go on before windows
            // and door, which cover them.
            for (float y = 560; y < base - 40; y += 44)
                c.paint(Shape::rect(x, y, 360, 3), brick.darker(0.15f));
            c.paint(Shape::polygon({{x - 10, 520}, {x + 40, 430}, {x + 320, 430}, {x + 370, 520}}),
                    Color::hex(0x4A4550));
            outline(c, Shape::rect(x + 250, 350, 60, 100), brick.darker(0.2f));
            c.paint(Shape::rect(x + 256, 336, 20, 18).unite(Shape::rect(x + 284, 336, 20, 18)),
                    Color::hex(0x8D5B3E));
            // At dusk and night the strength is drawn once per house, so its panes glow alike
            // while the houses differ. By day no number is drawn here.
            Color glass = night || s.time == TimeOfDay::Dusk
                              ? Color::hex(0xFFD37A).withAlpha(random.range(0.55f, 1.0f))
                              : Color::hex(0xCFE8F7);
            // Two windows upstairs. Downstairs there is one, under the right-hand window, because
            // the door takes the left side.
            for (float wx : {x + 50, x + 200}) {
                outline(c, Shape::rect(wx, 600, 110, 150), Color::hex(0xF4EFE6), 4);
                c.paint(Shape::rect(wx + 8, 608, 94, 134), glass);
                c.paint(Shape::rect(wx + 53, 608, 4, 134), Color::hex(0xF4EFE6));
            }
            outline(c, Shape::rect(x + 200, 860, 110, 150), Color::hex(0xF4EFE6), 4);
            c.paint(Shape::rect(x + 208, 868, 94, 134), glass);
            Color door = Color::hsv(random.range(0.0f, 360.0f), 0.55f, 0.55f);
            outline(c, Shape::roundRect(x + 60, 850, 100, 280, 6), door);
            c.paint(Shape::circle({x + 140, 990}, 6), Color::hex(0xD4AF37));
            c.paint(Shape::rect(x + 90, 900, 40, 50), glass);
            // The first step lies directly under the door at 1130; the second is 50 lower, 24
            // wider and a shade darker, and ends at 1230 on the ground line.
            for (int step = 0; step < 2; ++step)
                c.paint(Shape::rect(x + 40 - step * 12.0f, 1130 + step * 50.0f, 140 + step * 24.0f, 50),
                        Color::hex(0xC9C3B8).darker(step * 0.08f));
            c.paint(Shape::rect(x + 80, 1070, 60, 8), Color::hex(0xD4AF37));  // letterbox
        }
    }
    if (parts & Chimneys) {
        const float base = horizon + 80;
        c.paint(Shape::polygon({{0, base - 170}, {W, base - 230}, {W, base}, {0, base}}),
                Color::hex(0x3A3644));
        for (float x = 60; x < W; x += 250) {
            // The roof line climbs 60 from left to right, and y climbs by the same amount, so the
            // stacks follow the slope. The extra 40 in their height takes their feet about 10
            // below the roof's edge, and they look planted in it.
            float h = random.range(140, 220), y = base - 200 - (x / W) * 60;
            outline(c, Shape::rect(x, y - h, 90, h + 40), main.mix(Color::hex(0x8D4A36), 0.6f));
            for (float px : {x + 10, x + 50})
                c.paint(Shape::rect(px, y - h - 30, 28, 32), Color::hex(0x9C5B3E));
        }
        for (float x = 0; x < W; x += 120) c.paint(Shape::rect(x, base - 60, 80, 14), Color::hex(0x2A2733));
    }
    if (parts & ClockTower) {
        // The tower is painted before the ground. Its face, two hands and pointed roof are at
        // fixed spots, so it fits one position.
        outline(c, Shape::rect(760, 420, 180, 740), Color::hex(0x7A746A));
        c.paint(Shape::polygon({{740, 420}, {850, 260}, {960, 420}}), Color::hex(0x4A4038));
        outline(c, Shape::circle({850, 540}, 62), Color::hex(0xEDE6D6), 5);
        c.paint(Shape::capsule({850, 540}, {850, 496}, 4).unite(Shape::capsule({850, 540}, {884, 556}, 4)),
                colors::black);
    }
    if (parts & FerrisWheel) {
        Point hub{760, 620};
        c.paint(Shape::ring(hub, 340, 10), Color::hex(0xF1F1F1));
        for (int i = 0; i < 12; ++i) {
            // Twelve spokes, 0.5236 radians or 30 degrees apart. A cabin's box starts at the rim
            // point and extends downwards, so it hangs upright wherever it is on the wheel, and
            // the hue advances 30 degrees per cabin.
            float a = i * 0.5236f;
            Point rim{hub.x + std::cos(a) * 340, hub.y + std::sin(a) * 340};
            c.paint(Shape::capsule(hub, rim, 3), Color::hex(0xF1F1F1));
            c.paint(Shape::roundRect(rim.x - 24, rim.y, 48, 40, 10), Color::hsv(i * 30.0f, 0.6f, 0.95f));
        }
        // Only the left leg is written out, with its foot at x 560 to 590; mirroring about the hub
        // at 760 supplies the other at 930 to 960.
        c.paint(Shape::polygon({{hub.x, hub.y}, {hub.x - 200, horizon + 80}, {hub.x - 170, horizon + 80}})
                    .symmetric(hub.x),
                Color::hex(0xBDBDBD));
    }
    // The ground.
    Color groundColor = p.ground == Ground::Grass   ? Color::hex(night ? 0x24482E : 0x6DAA4F)
                        : p.ground == Ground::Water ? Color::hex(night ? 0x16243A : 0x33577F)
                        : p.ground == Ground::Path  ? Color::hex(0x5B4A3A)
                        : p.ground == Ground::Stone ? Color::hex(0x6E695F)
                        : p.ground == Ground::Gorge ? Color::hex(0x2A2A2E)
                                                    : Color::hex(0xB8B8B8);
    // The ground goes over the feet of what was painted so far, so buildings and trees behind it
    // need no exact lower edge. What is tested below stands on the ground, in front.
    c.paint(Shape::rect(0, horizon + 80, W, H - horizon - 80), groundColor);
    // The pavement is the grey already laid; this adds the road from 1560 down with its dashes.
    if (p.ground == Ground::Pavement) {
        c.paint(Shape::rect(0, 1560, W, 360), Color::hex(0x4A4E57));
        for (float x = 40; x < W; x += 240)
            c.paint(Shape::roundRect(x, 1740, 140, 16, 8), Color::hex(0xEDEDED));
    }
    if (p.ground == Ground::Path)
        c.paint(Shape::polygon({{420, H}, {660, H}, {560, horizon + 80}, {520, horizon + 80}}),
                Color::hex(0x8A7559));
    // The fall comes before the rock walls of the gorge, which can then cut across its side.
    if (parts & Waterfall) {
        c.paint(Shape::rect(800, horizon + 80, 110, H - horizon - 80), Color::hex(0xDDEEFF).withAlpha(0.75f));
        c.paint(Shape::ellipse({855, H - 60}, 160, 50), colors::white.withAlpha(0.5f));
    }
    if (p.ground == Ground::Gorge) {
        c.paint(Shape::polygon({{0, horizon + 80}, {260, horizon + 80}, {160, H}, {0, H}}),
                Color::hex(0x4E4A42));
        c.paint(Shape::polygon({{W, horizon + 80}, {W - 260, horizon + 80}, {W - 160, H}, {W, H}}),
                Color::hex(0x4E4A42));
    }
    if (parts & Pool) {
        // The rim is the dark outline of the water at 16 instead of the usual 4, and the ripples
        // are cut to the water so they do not run over it.
        Shape pool = Shape::roundRect(140, 1380, 800, 300, 60);
        outline(c, pool, Color::hex(0x2EC4B6), 16);
        for (float y = 1420; y < 1660; y += 50)
            c.paint(Shape::capsule({200, y}, {880, y + 10}, 3).intersect(pool),
                    colors::white.withAlpha(0.35f));
    }
    if (parts & Hedge) c.paint(Shape::roundRect(0, 1160, W, 120, 40), Color::hex(0x1E5631));
    if (parts & Jetty) {
        // The jetty narrows from 320 at the bottom of the picture to 100 at its far end, which
        // gives it depth.
        c.paint(Shape::polygon({{380, H}, {700, H}, {600, 1300}, {500, 1300}}), Color::hex(0x8B5E3C));
        for (float y = 1340; y < H; y += 60) c.paint(Shape::rect(380, y, 320, 6), Color::hex(0x5D3A1E));
        outline(c, Shape::ellipse({820, 1420}, 130, 36), Color::hex(0xC0392B));
    }
    if (parts & RopeBridge) {  // planks on a sagging deck across the gorge, two hand ropes above
        auto sag = [](float x, float depth) {
            // 4t(1 - t) is 0 at both ends and 1 in the middle, so a depth of 200 takes the deck
            // from 1330 at the banks to 1530 in mid-gorge. Planks, ropes and hangers use the same
            // curve, which keeps them joined.
            float t = x / W;
            return 4 * t * (1 - t) * depth;
        };
        for (float x = 0; x < W; x += 58) {
            // Planks are counted by their step of 58, and the fifth of every six is left out:
            // numbers 4, 10 and so on.
            if (static_cast<int>(x / 58) % 6 == 4) continue;  // a broken plank
            float y = 1330 + sag(x + 24, 200);
            outline(c, Shape::polygon({{x, y}, {x + 48, y}, {x + 48, y + 34}, {x, y + 34}}),
                    Color::hex(0x8B6B4A), 3);
        }
        // The ropes run 150 and 60 above the deck with the same sag, so their distance from it
        // stays constant.
        for (float lift : {150.0f, 60.0f}) {
            std::vector<Point> rope;
            for (float x = 0; x <= W; x += 40) rope.push_back({x, 1330 - lift + sag(x, 200)});
            c.paint(Shape::polyline(rope, 5), Color::hex(0xC8B48A));
        }
        // A hanger on every second plank. 1180 is the deck's 1330 less the upper rope's 150, so
        // these numbers have to change together.
        for (float x = 0; x < W; x += 116)
            c.paint(
                Shape::capsule({x + 24, 1180 + sag(x + 24, 200)}, {x + 24, 1330 + sag(x + 24, 200)}, 2.5f),
                Color::hex(0xC8B48A));
    }
    if (parts & Fountain) {
        outline(c, Shape::ellipse({540, 1420}, 300, 70), Color::hex(0xBDBDBD));
        c.paint(Shape::ellipse({540, 1410}, 270, 52), Color::hex(0x6EC6F0));
        c.paint(Shape::rect(520, 1220, 40, 190), Color::hex(0xBDBDBD));
        c.paint(Shape::ellipse({540, 1210}, 90, 60), Color::hex(0xBFE8FF).withAlpha(0.7f));
    }
    if (parts & Trees) {
        tree(c, 90, 1400, 300, Color::hex(0xD35400));
        tree(c, 990, 1420, 280, Color::hex(0xC0392B));
    }
    if (parts & Gates) {
        Color iron = Color::hex(0x15151A);
        // Eighteen bars from x 200 to 880. Rails and posts are painted over them and cover their
        // ends.
        for (float x = 200; x <= 880; x += 40) c.paint(Shape::rect(x, 900, 10, 560), iron);
        c.paint(Shape::rect(180, 900, 720, 16).unite(Shape::rect(180, 1200, 720, 16)), iron);
        c.paint(Shape::rect(150, 800, 60, 680).unite(Shape::rect(870, 800, 60, 680)), Color::hex(0x3A3D48));
        c.paint(Shape::ring({540, 1000}, 60, 10), iron);
    }
    if (parts & Crows)
        for (int i = 0; i < 6; ++i) {
            Point b{random.range(80, W - 80), random.range(150, 600)};
            c.paint(Shape::polyline({{b.x - 26, b.y - 10}, {b.x, b.y}, {b.x + 26, b.y - 10}}, 4),
                    colors::black);
        }
    if (parts & Stage) {  // a wooden stage with its banner, behind the tents and stalls
        outline(c, Shape::rect(560, 1010, 460, 220), Color::hex(0x6D4C41));
        c.paint(Shape::rect(560, 1010, 460, 24), Color::hex(0x8D6E63));
        c.paint(Shape::rect(580, 820, 16, 190).unite(Shape::rect(984, 820, 16, 190)), Color::hex(0x5D4037));
        outline(c, Shape::rect(600, 830, 380, 90), s.palette.accent);
    }
    if (parts & Tents)
        for (float x : {120.0f, 520.0f, 880.0f}) {
            // The tent at x 120 keeps the place's colour; the two beyond x 500 are lightened by 30
            // percent of white.
            Color t = Color::hex(p.wall).mix(colors::white, x > 500 ? 0.3f : 0.0f);
            Shape tent = Shape::polygon({{x - 170, 1400}, {x, 1080}, {x + 170, 1400}});
            outline(c, tent, t);
            c.paint(Shape::polygon({{x - 30, 1400}, {x, 1260}, {x + 30, 1400}}), t.darker(0.5f));
            if (p.story == 5)
                c.paint(Shape::polygon({{x + 40, 1200}, {x + 90, 1250}, {x + 60, 1320}}),
                        Color::hex(0x2A2A2A));  // torn
        }
    if (parts & Stalls)
        for (float x = 40; x < W - 100; x += 340) {
            outline(c, Shape::rect(x, 1220, 280, 220), Color::hex(0xFFF3E0));
            // Stripes of 28 in steps of 56 give five to a stall of 280, with the same width left
            // open between them.
            for (float sx = x; sx < x + 280; sx += 56)
                c.paint(Shape::rect(sx, 1160, 28, 70), Color::hex(p.wall));
            c.paint(Shape::rect(x, 1160, 280, 14), Color::hex(p.wall).darker(0.2f));
        }
    if (parts & FirePit) {
        outline(c, Shape::ellipse({540, 1560}, 150, 44), Color::hex(0x6E6E6E));
        c.paint(Shape::ellipse({540, 1550}, 110, 28), Color::hex(0x2B2B2B));
    }
    if (parts & Flagpole) {
        // The flag is a single triangle fixed to the pole's right edge at x 944.
        c.paint(Shape::rect(930, 700, 14, 760), Color::hex(0x8A5A3A));
        c.paint(Shape::polygon({{944, 720}, {1040, 750}, {944, 790}}), Color::hex(0xB0A890));
    }
    if (parts & Well) {
        outline(c, Shape::roundRect(380, 1340, 320, 180, 30), Color::hex(0x7A746A));
        c.paint(Shape::rect(400, 1160, 20, 190).unite(Shape::rect(660, 1160, 20, 190)), Color::hex(0x5D4037));
        c.paint(Shape::polygon({{360, 1170}, {540, 1060}, {720, 1170}}), Color::hex(0x4A4038));
    }
    if (parts & Bench)
        outline(c,
                Shape::rect(120, 1440, 320, 40)
                    .unite(Shape::rect(140, 1480, 20, 80))
                    .unite(Shape::rect(400, 1480, 20, 80)),
                Color::hex(0x6D4C41));
    if (parts & StreetLamp) streetLamp(c, s, 860, 1560, 560);
    if (parts & Truck) {
        outline(c, Shape::roundRect(560, 1440, 440, 160, 30).unite(Shape::roundRect(600, 1340, 200, 120, 24)),
                Color::hex(0x2E7D32));
        for (float x : {640.0f, 920.0f}) outline(c, Shape::circle({x, 1610}, 50), Color::hex(0x1E1E1E));
        outline(c, Shape::rect(80, 1000, 260, 140), Color::hex(0xE53935));
        c.paint(Shape::rect(200, 1140, 20, 300), Color::hex(0x555555));
    }
    if (parts & StringLights)
        for (float x = 0; x < W; x += 54) {
            // A full sine wave, unlike the half wave indoors: the chain dips to 940 in the left
            // half and rises to 860 in the right.
            float y = 900 + std::sin(x / W * 6.283f) * 40;
            c.paint(Shape::circle({x, y}, 9), Color::hex(0xFFE08A));
            c.paint(Shape::circle({x, y}, 24), Color::hex(0xFFE08A).withAlpha(0.2f));
        }
    if (parts & Fireflies)
        for (int i = 0; i < 24; ++i) {
            // The wide faint circle under the small bright one makes the glow. The flies stay
            // between 900 and 1600, low over water and bank.
            Point f{random.range(0, W), random.range(900, 1600)};
            c.paint(Shape::circle(f, 14), Color::hex(0xFFF59D).withAlpha(0.25f));
            c.paint(Shape::circle(f, 4), Color::hex(0xFFF59D));
        }
}

// ------------------------------------------------------------------ places drawn whole

// A soft round glow of light, fading out to its edge.
void glow(Canvas& c, Point centre, float radius, Color light, float strength) {
    // The outer colour is the same light at zero strength, so the glow fades without a visible rim
    // and can be laid over whatever is behind.
    c.paint(Shape::circle(centre, radius),
            Paint::radial(centre, radius, light.withAlpha(strength), light.withAlpha(0)));
}

// A little rectangle turned by angle radians about its centre (confetti, tape).
Shape turnedRect(Point centre, float w, float h, float angle) {
    // Corners are turned about the rectangle's own centre and then moved into place. A quarter
    // turn takes the corner at 7, 4 to -4, 7.
    float cs = std::cos(angle), sn = std::sin(angle);
    auto corner = [&](float x, float y) {
        return Point{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs};
    };
    return Shape::polygon(
        {corner(-w / 2, -h / 2), corner(w / 2, -h / 2), corner(w / 2, h / 2), corner(-w / 2, h / 2)});
}

// A concert arena seen from the front row: the lighting truss and its coloured beams, the giant screen with
// the tour's paper moon, the hanging speakers, the band's stage in smoke, confetti, and the crowd's raised
// phones and light sticks in front.
void concertArena(Canvas& c, TextPainter& text, const Scene& s) {
    // One generator runs through the whole picture, so a random detail added near the top would
    // move the stars, beams, confetti and crowd that come after it.
    SeededRandom random(s.seed + 13);
    const Color beams[] = {Color::hex(0xFF3FA4), Color::hex(0x3FD0FF), Color::hex(0xFFC23F),
                           Color::hex(0xA95CFF)};
    c.fill(Paint::vertical(0, Color::hex(0x06030D), 1250, Color::hex(0x221040)));
    // Beams rising from the back of the stage, behind the screen.
    for (int i = 0; i < 7; ++i) {
        // The beams fan out from the middle one: i = 0 leans 420 to the left, i = 3 stands
        // straight at x 540, and i = 6 leans 420 to the right.
        float x = 90 + i * 150.0f, lean = (i - 3) * 140.0f;
        c.paint(Shape::polygon({{x - 12, 1060}, {x + 12, 1060}, {x + lean + 110, 0}, {x + lean - 110, 0}}),
                beams[i % 4].withAlpha(0.11f));
    }
    // The giant screen: the tour's paper moon among stars.
    Shape screen = Shape::roundRect(160, 300, 760, 460, 10);
    c.paint(screen.grown(16), Color::hex(0x23202E));
    c.paint(screen, Paint::vertical(300, Color::hex(0x2B0B4A), 760,
                                    s.palette.accent.mix(Color::hex(0xC2185B), 0.5f)));
    glow(c, {540, 500}, 230, Color::hex(0xFFE9C4), 0.3f);
    // Cutting a smaller circle, shifted 58 right and 32 up, out of the disc leaves a crescent that
    // opens to the upper right.
    c.paint(Shape::circle({540, 500}, 135).subtract(Shape::circle({598, 468}, 118)), Color::hex(0xFFF1D6));
    for (int i = 0; i < 14; ++i) {
        Point p{random.range(190, 890), random.range(330, 640)};
        // Stars that would fall on or near the moon are skipped, so the screen may show fewer than
        // 14.
        if (std::abs(p.x - 540) < 170 && p.y > 340) continue;
        c.paint(Shape::star(p, random.range(8, 16), 4, 4), colors::white.withAlpha(0.85f));
    }
    text.drawLine(c, "PAPER MOONS", {52, true}, {540, 672}, TextPainter::Align::Centre,
                  colors::white.withAlpha(0.92f));
    // Fine dark lines over the finished screen, words and moon included, make it read as a display
    // and not as a window.
    for (float x = 170; x < 920; x += 14)
        c.paint(Shape::rect(x, 300, 2, 460), colors::black.withAlpha(0.12f));
    // The lighting truss across the top, its lamps, and their beams down onto the stage.
    Color steel = Color::hex(0x6B6F7A);
    c.paint(Shape::rect(0, 130, W, 10).unite(Shape::rect(0, 186, W, 10)), steel);
    std::vector<Point> zigzag;
    // Points alternate between 136 and 190 at steps of 40, so the line swings between the two
    // rails at 130 and 186.
    for (float x = 0; x <= W; x += 40)
        zigzag.push_back({x, (static_cast<int>(x / 40) % 2) ? 190.0f : 136.0f});
    c.paint(Shape::polyline(zigzag, 3), steel.darker(0.2f));
    for (int i = 0; i < 8; ++i) {
        float x = 75 + i * 133.0f;
        Color beam = beams[(i + 1) % 4];
        // A lamp aims at a point pulled towards the middle: one at x 75 has 540 - 465 * 0.35,
        // about 377, give or take 160. The beams therefore cross over the stage.
        float target = 540 + (x - 540) * 0.35f + random.range(-160, 160);
        c.paint(Shape::polygon({{x - 14, 236}, {x + 14, 236}, {target + 140, 1100}, {target - 140, 1100}}),
                beam.withAlpha(0.16f));
        // A narrower, fainter white core inside the coloured beam keeps its centre brighter than
        // its edges.
        c.paint(Shape::polygon({{x - 6, 236}, {x + 6, 236}, {target + 50, 1100}, {target - 50, 1100}}),
                colors::white.withAlpha(0.07f));
        c.paint(Shape::roundRect(x - 22, 196, 44, 42, 8), Color::hex(0x1B1B22));
        glow(c, {x, 236}, 40, beam, 0.6f);
        c.paint(Shape::circle({x, 236}, 13), beam.lighter(0.5f));
    }
    // Speaker stacks hanging on both sides, curving in towards the stage.
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 7; ++k) {
            // Both stacks come from one formula: k moves each box 76 down and 3 inwards, mirrored
            // for the right side. On the left the first is at x 24, y 250 and the seventh at x 42,
            // y 706.
            float w = 130, x = side < 0 ? 24.0f + k * 3.0f : W - 24 - w - k * 3.0f, y = 250 + k * 76.0f;
            c.paint(Shape::roundRect(x, y, w, 70, 8), Color::hex(0x15141C));
            for (float gy = y + 14; gy < y + 60; gy += 12)
                c.paint(Shape::rect(x + 12, gy, w - 24, 4), Color::hex(0x2C2B36));
        }
    // The band behind the singer: a drum kit on the left, keyboards on the right.
    c.paint(Shape::ellipse({250, 935}, 70, 10), Color::hex(0xF0C75E));
    c.paint(Shape::rect(248, 935, 4, 80), steel);
    // The instruments are painted before the deck at 1080. The bass drum reaches down to 1088, so
    // the deck hides its lowest 8 pixels and the drum stands firmly on it.
    c.paint(Shape::circle({300, 1010}, 78), Color::hex(0x1C1A24));
    c.paint(Shape::ring({300, 1010}, 70, 8), s.palette.accent.lighter(0.2f));
    c.paint(Shape::roundRect(190, 960, 70, 50, 12).unite(Shape::roundRect(350, 950, 74, 54, 12)),
            Color::hex(0x2A2733));
    c.paint(Shape::rect(760, 970, 230, 26), Color::hex(0x1C1A24));
    for (float x = 770; x < 985; x += 14) c.paint(Shape::rect(x, 974, 10, 16), colors::white.withAlpha(0.8f));
    c.paint(Shape::polyline({{790, 1080}, {875, 996}, {960, 1080}}, 5), steel);
    // The stage: a lit deck with a strip of lights along its front, the singer's microphone, two monitors.
    c.paint(Shape::rect(0, 1080, W, 44), Color::hex(0x3A3352));
    c.paint(Shape::ellipse({540, 1092}, 330, 26), colors::white.withAlpha(0.22f));
    c.paint(Shape::rect(0, 1124, W, 170), Color::hex(0x120F1C));
    for (float x = 20; x < W; x += 40) {
        // Dividing x by the spacing of 40 gives the lamp's number, so the four colours repeat
        // along the strip.
        Color led = beams[static_cast<int>(x / 40) % 4];
        glow(c, {x, 1150}, 20, led, 0.5f);
        c.paint(Shape::circle({x, 1150}, 6), led.lighter(0.4f));
    }
    c.paint(Shape::capsule({540, 1080}, {540, 900}, 5), Color::hex(0xB8BCC6));
    c.paint(Shape::polyline({{500, 1090}, {540, 1070}, {580, 1090}}, 4), Color::hex(0xB8BCC6));
    c.paint(Shape::ellipse({540, 888}, 15, 22), Color::hex(0xDADDE3));
    for (float x : {250.0f, 830.0f}) {
        // The larger trapezoid is the monitor's case and the smaller one its grille. They reach
        // above the deck's front edge and are painted after it.
        c.paint(Shape::polygon({{x - 95, 1124}, {x + 95, 1124}, {x + 70, 1066}, {x - 70, 1066}}),
                Color::hex(0x1B1A22));
        c.paint(Shape::polygon({{x - 70, 1116}, {x + 70, 1116}, {x + 56, 1076}, {x - 56, 1076}}),
                Color::hex(0x2C2B36));
    }
    // Smoke drifting over the stage, confetti in the air.
    for (int i = 0; i < 9; ++i)
        c.paint(Shape::ellipse({random.range(0, W), random.range(990, 1130)}, random.range(180, 360),
                               random.range(40, 70)),
                colors::white.withAlpha(0.07f));
    for (int i = 0; i < 70; ++i)
        c.paint(turnedRect({random.range(0, W), random.range(220, 1300)}, 14, 8, random.range(0, 3.14f)),
                Color::hsv(random.range(0, 360), 0.55f, 1.0f).withAlpha(0.9f));
    // The crowd, back rows first: heads and shoulders against the light, arms raised with phones and light
    // sticks.
    for (int row = 0; row < 3; ++row) {
        // Rows stand at 1380, 1570 and 1760 with head radii of 44, 52 and 60, and get darker
        // towards the viewer. Painting them in this order lets the nearer rows cover the bodies
        // behind.
        float base = 1380 + row * 190.0f, r = 44 + row * 8.0f;
        Color body = Color::hex(0x150F22).mix(colors::black, row * 0.3f);
        // Row starts and gaps are random, and each row begins 55 further right than the one
        // before, so heads do not line up in columns.
        for (float x = -40 + row * 55.0f + random.range(0, 40); x < W + 60; x += 120 + random.range(0, 40)) {
            float y = base + random.range(-20, 20);
            Color rim = beams[random.below(4)].withAlpha(0.55f);
            // A head joined to a rounded block 4 radii wide, which is 176 in the back row. The
            // block is 500 deep, so the next row or the edge of the picture cuts it off and no
            // lower end shows.
            Shape person = Shape::circle({x, y}, r).unite(
                Shape::roundRect(x - r * 2, y + r * 0.7f, r * 4, 500, r * 1.4f));
            // The coloured shape is 3 larger and lies beneath the dark one, so a thin rim of stage
            // light is left round each person.
            c.paint(person.grown(3), rim);
            c.paint(person, body);
            // A little over half the people raise an arm. Further draws choose the side and then a
            // phone or a light stick, so the count of random numbers differs from person to
            // person.
            if (random.range(0, 1) < 0.55f) {
                float side = random.below(2) ? 1.0f : -1.0f;
                Point shoulder{x + side * r * 1.3f, y + r * 1.2f}, hand{x + side * r * 1.9f, y - r * 3.2f};
                c.paint(Shape::capsule(shoulder, hand, r * 0.28f).grown(2), rim);
                c.paint(Shape::capsule(shoulder, hand, r * 0.28f), body);
                if (random.below(2)) {
                    glow(c, hand, r * 1.6f, Color::hex(0xDDEBFF), 0.35f);
                    c.paint(Shape::roundRect(hand.x - r * 0.36f, hand.y - r * 0.9f, r * 0.72f, r * 1.2f, 6),
                            Color::hex(0x22222A));
                    c.paint(Shape::roundRect(hand.x - r * 0.28f, hand.y - r * 0.82f, r * 0.56f, r * 1.04f, 4),
                            Color::hex(0xE6F0FF));
                } else {
                    // This colour has the same name as the glow() function and hides it within
                    // this branch, so the light stick's halo is a wide faint capsule instead.
                    Color glow = beams[random.below(4)];
                    Point tip{hand.x + side * r * 0.3f, hand.y - r * 1.6f};
                    c.paint(Shape::capsule(hand, tip, r * 0.45f), glow.withAlpha(0.25f));
                    c.paint(Shape::capsule(hand, tip, r * 0.16f), glow.lighter(0.5f));
                }
            }
        }
    }
}

// The corridor behind a stage, in perspective: pipes and caged lamps along the ceiling, the bright doorway to
// the stage at the far end, a dressing-room door with a gold star on the left wall, a mirror ringed with
// bulbs on the right, flight cases and cables in front, and a rail of stage outfits.
void backstageCorridor(Canvas& c, TextPainter& text, const Scene& s) {
    SeededRandom random(s.seed + 17);
    // The vanishing point. The corridor is laid out by scaling distances from here, so moving it
    // shifts the walls, doors, lamps and bulbs placed through at(), but not the shapes with fixed
    // coordinates.
    const Point v{540, 960};
    // A point of the corridor: across (-1 the left wall, 1 the right), depth k (1 the far wall, larger
    // nearer), height h (0 the floor, 1 the ceiling).
    auto at = [&](float across, float k, float h) {
        // Scaling by k does the perspective. The right foot of the far wall, at(1, 1, 0), is 710,
        // 1160; the same corner at k 6 is 1560, 2160. Height works likewise: h 1 at the far wall
        // gives 960 - 220 = 740.
        return Point{v.x + across * 170 * k, v.y + (200 - 420 * h) * k};
    };
    // A patch of a side wall between two depths and two heights. Its sides come out slanted by
    // themselves because the four corners go through at().
    auto quad = [&](float across, float k0, float k1, float h0, float h1) {
        return Shape::polygon(
            {at(across, k0, h0), at(across, k0, h1), at(across, k1, h1), at(across, k1, h0)});
    };
    const float nearK = 6;
    Color wall = Color::hex(0x4A4458);
    // Floor, ceiling, walls and the far wall with its doorway onto the stage.
    c.fill(Color::hex(0x2A2633));
    c.paint(Shape::polygon({at(-1, 1, 0), at(1, 1, 0), at(1, nearK, 0), at(-1, nearK, 0)}),
            Paint::vertical(1160, Color::hex(0x34323A), H, Color::hex(0x4A4850)));
    c.paint(quad(-1, 1, nearK, 0, 1), wall.darker(0.15f));
    c.paint(quad(1, 1, nearK, 0, 1), wall);
    c.paint(quad(-1, 1, nearK, 0.3f, 0.33f).unite(quad(1, 1, nearK, 0.3f, 0.33f)),
            s.palette.accent.darker(0.2f));
    // This box matches at() for depth 1: x 370 to 710 and y 740 to 1160. Changing the factors in
    // at() without it would open gaps at the corners.
    c.paint(Shape::rect(370, 740, 340, 420), wall.darker(0.3f));
    Shape doorway = Shape::rect(450, 830, 180, 330);
    c.paint(doorway, Paint::vertical(830, Color::hex(0xFF5FB0), 1160, Color::hex(0xFFD27A)));
    // Three shafts of light slant across the doorway and are cut to it, so they do not spill onto
    // the far wall.
    for (int i = 0; i < 3; ++i)
        c.paint(Shape::polygon({{470.0f + i * 60, 830},
                                {490.0f + i * 60, 830},
                                {520.0f + i * 40, 1160},
                                {480.0f + i * 40, 1160}})
                    .intersect(doorway),
                colors::white.withAlpha(0.35f));
    // The light on the floor widens from the doorway's 180 to 720 at the front and fades to
    // nothing there.
    c.paint(
        Shape::polygon({{450, 1160}, {630, 1160}, {900, H}, {180, H}}),
        Paint::vertical(1160, Color::hex(0xFFB07A).withAlpha(0.16f), H, Color::hex(0xFFB07A).withAlpha(0)));
    c.paint(Shape::roundRect(470, 768, 140, 44, 8), Color::hex(0x1F7A3A));
    text.drawLine(c, "STAGE", {28, true}, {540, 774}, TextPainter::Align::Centre, colors::white);
    // Pipes along the ceiling and caged lamps hanging from them.
    for (float across : {-0.55f, -0.4f, 0.5f}) {
        // A pipe is 8 wide at the far end and 48 at the near one, the same factor of 6 as the
        // depth, so it keeps to the perspective.
        Point a = at(across, 1, 0.98f), b = at(across, nearK, 0.98f);
        c.paint(Shape::polygon({{a.x - 4, a.y}, {a.x + 4, a.y}, {b.x + 24, b.y}, {b.x - 24, b.y}}),
                Color::hex(0x5A5866));
    }
    // Every size is multiplied by the depth: the lamp at k 2 hangs at y 578.8 with a radius of 18,
    // the one at 3 has a radius of 27.
    for (float k : {1.4f, 2.0f, 3.0f}) {
        Point lamp = at(0, k, 0.93f);
        glow(c, lamp, 60 * k, Color::hex(0xFFE9A8), 0.3f);
        c.paint(Shape::circle(lamp, 9 * k), Color::hex(0xFFF3C4));
        c.paint(Shape::ring(lamp, 10 * k, 1.5f * k), Color::hex(0x2A2633));
    }
    // Left wall: a plain door far off, then the star's dressing room.
    c.paint(quad(-1, 1.25f, 1.55f, 0, 0.6f), Color::hex(0x5D5A66));
    // The dark frame is laid first and the door inside it is a little smaller in depth and height,
    // which leaves the frame visible.
    c.paint(quad(-1, 1.9f, 2.75f, 0, 0.66f), Color::hex(0x2B2730));
    c.paint(quad(-1, 1.95f, 2.7f, 0, 0.63f), Color::hex(0x7A1F35));
    {
        // The star hangs at depth 2.32, close to the middle between the door's edges at 1.95 and
        // 2.7, and the knob at 2.6, near the edge closer to the viewer.
        Point top = at(-1, 2.32f, 0.47f);
        float k = 2.32f;
        glow(c, top, 40 * k, Color::hex(0xFFC83D), 0.3f);
        c.paint(Shape::star(top, 24 * k, 10 * k, 5), Color::hex(0xFFC83D));
        c.paint(Shape::circle(at(-1, 2.6f, 0.3f), 5 * 2.6f), Color::hex(0xE0C070));
    }
    // Right wall: the dressing mirror ringed with bulbs, over a narrow shelf.
    c.paint(quad(1, 1.7f, 2.9f, 0.33f, 0.8f), Color::hex(0x2B2730));
    c.paint(quad(1, 1.8f, 2.8f, 0.37f, 0.76f), Paint::vertical(at(1, 2.3f, 0.76f).y, Color::hex(0xA9B8C8),
                                                               at(1, 2.3f, 0.37f).y, Color::hex(0x5E6A7A)));
    // Nine bulbs along the lower and the upper edge, 0.1375 of depth apart, each scaled by its own
    // depth so that the nearer ones are larger.
    for (int i = 0; i <= 8; ++i) {
        float k = 1.75f + i * (2.85f - 1.75f) / 8;
        for (float h : {0.35f, 0.78f}) {
            Point b = at(1, k, h);
            glow(c, b, 12 * k, Color::hex(0xFFE9A8), 0.45f);
            c.paint(Shape::circle(b, 4.5f * k), Color::hex(0xFFF6D5));
        }
    }
    // The side bulbs run from 1 to 4 because the corners at 0 and 5 were already lit by the loop
    // above; painting them twice would double their glow.
    for (int i = 1; i < 5; ++i) {
        float h = 0.35f + i * (0.78f - 0.35f) / 5;
        for (float k : {1.75f, 2.85f}) {
            Point b = at(1, k, h);
            glow(c, b, 12 * k, Color::hex(0xFFE9A8), 0.45f);
            c.paint(Shape::circle(b, 4.5f * k), Color::hex(0xFFF6D5));
        }
    }
    c.paint(quad(1, 1.7f, 2.9f, 0.29f, 0.32f), Color::hex(0x8D6E63));
    // Cables snaking over the floor to the stage, and tape marks.
    for (auto [offset, colour] : {std::pair{-60.0f, 0x111114u}, std::pair{40.0f, 0xE65100u}}) {
        std::vector<Point> cable;
        // The limit is a little over 1 because steps of 0.05 add up inexactly and the point at t 1
        // might be lost. Squaring t sets the points closer together at the far end, where the
        // cable is small: t 0.5 gives depth 2.25.
        for (float t = 0; t <= 1.001f; t += 0.05f) {
            float k = 1 + (nearK - 1) * t * t;
            Point p = at(0, k, 0);
            // The sideways wave is scaled with depth like the rest, and offset also shifts its
            // phase, so the two cables snake differently.
            cable.push_back({p.x + (offset + std::sin(t * 9 + offset) * 60) * k * 0.4f, p.y});
        }
        c.paint(Shape::polyline(cable, 5), Color::hex(colour));
    }
    // Two strips turned by 0.6 radians either way make a cross on the floor.
    c.paint(turnedRect({610, 1640}, 90, 18, 0.6f).unite(turnedRect({610, 1640}, 90, 18, -0.6f)),
            Color::hex(0xF4D03F).withAlpha(0.85f));
    // Flight cases stacked at the front left.
    auto flightCase = [&](float x, float y, float w, float h, const char* stencil) {
        // The front stands at x, y and the lid leans back 30 to the right and 34 up, so the case
        // is seen slightly from above.
        c.paint(Shape::polygon({{x, y}, {x + w, y}, {x + w + 30, y - 34}, {x + 30, y - 34}}),
                Color::hex(0x3A3A44));
        c.paint(Shape::rect(x, y, w, h), Color::hex(0x1E1E24));
        c.paint(Shape::rect(x, y, w, h).subtract(Shape::rect(x + 10, y + 10, w - 20, h - 20)),
                Color::hex(0xA8ADB5));
        // One metal corner of 26 at each corner of the front; the right and lower ones are moved
        // in by their own size to stay flush.
        for (auto [cx, cy] : {std::pair{x, y}, {x + w - 26, y}, {x, y + h - 26}, {x + w - 26, y + h - 26}})
            c.paint(Shape::roundRect(cx, cy, 26, 26, 4), Color::hex(0xD5D8DD));
        c.paint(Shape::roundRect(x + w / 2 - 40, y + h - 46, 80, 18, 6), Color::hex(0x60646C));
        text.drawLine(c, stencil, {30, true}, {x + w / 2, y + 34}, TextPainter::Align::Centre,
                      colors::white.withAlpha(0.8f));
    };
    // The second case is 190 high and starts at 1370, so it ends at 1560, the top of the first,
    // and is painted later because it stands on it.
    flightCase(10, 1560, 360, 230, "ZAVIRO TOUR");
    flightCase(50, 1370, 280, 190, "FRAGILE");
    // A rail of stage outfits at the front right.
    Color chrome = Color::hex(0xC9CDD3);
    c.paint(Shape::rect(730, 1080, 12, 620).unite(Shape::rect(1050, 1080, 12, 620)), chrome);
    c.paint(Shape::rect(720, 1072, 352, 12), chrome);
    c.paint(Shape::rect(700, 1690, 400, 12), chrome);
    for (float x : {736.0f, 1056.0f}) c.paint(Shape::circle({x, 1716}, 16), Color::hex(0x222228));
    const uint32_t outfits[] = {0xC62828, 0xAD1457, 0xF9C74F, 0x212121, 0xF5F5F5};
    // Hangers are 56 apart while the clothes are about twice as wide, so each garment covers part
    // of the one before it. Numbers 1 and 2 are long flared dresses with sequins, the rest
    // straight jackets.
    for (int i = 0; i < 5; ++i) {
        float x = 790 + i * 56.0f;
        Color cloth = Color::hex(outfits[i]);
        // Cutting the ring to the strip from 1080 to 1094 leaves its upper part as the hook over
        // the rail.
        c.paint(Shape::ring({x, 1098}, 12, 3).intersect(Shape::rect(x - 14, 1080, 28, 14)), chrome);
        c.paint(Shape::polyline({{x - 50, 1140}, {x, 1110}, {x + 50, 1140}}, 3), chrome);
        Shape garment =
            i == 1 || i == 2
                ? Shape::polygon({{x - 30, 1130}, {x + 30, 1130}, {x + 62, 1470}, {x - 62, 1470}})
                : Shape::polygon({{x - 54, 1136}, {x + 54, 1136}, {x + 50, 1400}, {x - 50, 1400}});
        c.paint(garment.grown(3), cloth.darker(0.45f));
        c.paint(garment, cloth);
        if (i == 1 || i == 2)
            for (int d = 0; d < 14; ++d)
                c.paint(Shape::circle({x + random.range(-40, 40), 1180 + d * 20.0f}, 3),
                        colors::white.withAlpha(0.7f));
        if (i == 0) c.paint(Shape::polygon({{x - 8, 1136}, {x + 8, 1136}, {x, 1250}}), colors::white);
    }
}

// Story 13's island: palms, a turquoise sea, white sand.

// A palm tree: a curved trunk from its base, leaning by lean (pixels at the top), and a crown of fronds.
void palm(Canvas& c, Point base, float height, float lean, bool dark) {
    Color trunk = Color::hex(dark ? 0x2A2420 : 0x8D6E4A), frond = Color::hex(dark ? 0x10241A : 0x2E8B57);
    // The top is moved sideways by lean, which may be negative for a palm leaning left, and the
    // fronds grow from it.
    Point top{base.x + lean, base.y - height};
    std::vector<Point> spine;
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.0f;
        // Height grows evenly but the sideways shift with the square of t, so the trunk leaves the
        // ground upright and bends further up. With base 110, 1560, height 760 and lean 140 the
        // middle is at 145, 1180 and the top at 250, 800.
        spine.push_back({base.x + lean * t * t, base.y - height * t});
    }
    for (size_t i = 0; i + 1 < spine.size(); ++i) {
        // The trunk thins from 3 percent of the height at the foot to a little under 2 at the top.
        // Pieces alternate between two shades, which gives it rings.
        float r = height * (0.03f - 0.014f * (static_cast<float>(i) / spine.size()));
        c.paint(Shape::capsule(spine[i], spine[i + 1], r), i % 2 ? trunk : trunk.darker(0.15f));
    }
    for (int k = 0; k < 9; ++k) {  // fronds fanning out and drooping under their weight
        // Nine directions an eighth of pi apart, from straight left over the top to straight
        // right; sines are negative there, which means upwards on the picture.
        float a = 3.1416f + k * 0.3927f, length = height * 0.45f, sag = 0.9f;
        std::vector<Point> left, right;
        for (int i = 0; i <= 10; ++i) {
            // The leaf is widest at its middle and shrinks to 2 at both ends.
            float t = i / 10.0f, w = height * 0.036f * 4 * t * (1 - t) + 2;
            // dx and dy are the direction of the midrib at t, the derivative of the curve below,
            // and n is its length. Dividing by n makes the sideways offsets w long, however
            // steeply the frond falls.
            float dx = std::cos(a), dy = std::sin(a) + 2 * sag * t, n = std::sqrt(dx * dx + dy * dy);
            Point q{top.x + std::cos(a) * length * t, top.y + (std::sin(a) * t + sag * t * t) * length};
            left.push_back({q.x - dy / n * w, q.y + dx / n * w});
            right.push_back({q.x + dy / n * w, q.y - dx / n * w});
        }
        // One edge runs out to the tip; the other is added backwards so that the outline closes.
        // Added forwards, it would cross over itself.
        left.insert(left.end(), right.rbegin(), right.rend());
        c.paint(Shape::polygon(left), frond.darker(0.12f * (k % 2)));
    }
    c.paint(Shape::circle(top, height * 0.022f), trunk.darker(0.3f));
}

// The sea from its horizon down to bottom: turquoise by day, deep blue at dusk and night, with glints.
void sea(Canvas& c, const Scene& s, float horizon, float bottom, uint32_t seed) {
    Color far = s.time == TimeOfDay::Day    ? Color::hex(0x1E88C8)
                : s.time == TimeOfDay::Dusk ? Color::hex(0x2C3E75)
                                            : Color::hex(0x0E1A3A);
    Color nearC = s.time == TimeOfDay::Day    ? Color::hex(0x4DD0E1)
                  : s.time == TimeOfDay::Dusk ? Color::hex(0x5C4B8A)
                                              : Color::hex(0x1A2D5A);
    // The gradient runs from the far colour at the horizon to the near one at the bottom.
    c.paint(Shape::rect(0, horizon, W, bottom - horizon), Paint::vertical(horizon, far, bottom, nearC));
    SeededRandom random(seed);
    Color glint = s.time == TimeOfDay::Dusk ? Color::hex(0xFFC58A) : colors::white;
    for (int i = 0; i < 40; ++i) {
        // Glints widen with closeness: next to the horizon they are about 10 wide, near the bottom
        // 30 to 80. The 10 kept free at both ends means that the sea has to be more than 20 high.
        float y = random.range(horizon + 10, bottom - 10),
              w = random.range(20, 70) * (y - horizon) / (bottom - horizon + 1) + 10;
        c.paint(Shape::roundRect(random.range(0, W), y, w, 4, 2), glint.withAlpha(0.35f));
    }
}

void sand(Canvas& c, float top, bool dark) {
    Color a = Color::hex(dark ? 0x6B6350 : 0xF3E3C0), b = Color::hex(dark ? 0x4A4436 : 0xE2C995);
    // The sand runs down to the picture's lower edge, so it belongs after the sea and before
    // whatever stands on the beach.
    c.paint(Shape::rect(0, top, W, H - top), Paint::vertical(top, a, H, b));
}

// A small blue boat seen from the side, its name on the hull.
void blueBoat(Canvas& c, TextPainter& text, Point at, float scale, bool named) {
    // Maps the boat's own units to the picture, with at as its middle. The rectangles need widths
    // as well as points and are therefore scaled by hand. At scale 0.55 the hull is 220 long and
    // the name is set at size 14.
    auto p = [&](float x, float y) { return Point{at.x + x * scale, at.y + y * scale}; };
    c.paint(Shape::polygon({p(-200, -40), p(200, -40), p(150, 40), p(-160, 40)}), Color::hex(0x1E63B0));
    c.paint(Shape::polygon({p(-200, -40), p(200, -40), p(192, -26), p(-194, -26)}), colors::white);
    c.paint(Shape::rect(at.x - 60 * scale, at.y - 110 * scale, 110 * scale, 70 * scale), colors::white);
    c.paint(Shape::rect(at.x - 44 * scale, at.y - 98 * scale, 30 * scale, 26 * scale), Color::hex(0x90CAF9));
    c.paint(Shape::rect(at.x + 4 * scale, at.y - 98 * scale, 30 * scale, 26 * scale), Color::hex(0x90CAF9));
    if (named)
        text.drawLine(c, "ESTRELLA", {static_cast<int>(26 * scale), true}, {at.x, at.y - 12 * scale},
                      TextPainter::Align::Centre, colors::white.withAlpha(0.9f));
}

void beachIsland(Canvas& c, TextPainter& text, const Scene& s) {
    const float horizon = 980;
    sky(c, s, {0, 0, W, horizon});
    // The ellipse is centred on the horizon and cut there, so its upper half is left as a distant
    // island.
    c.paint(Shape::ellipse({860, horizon}, 260, 60).intersect(Shape::rect(0, 0, W, horizon)),
            Color::hex(0x3C7A4A));
    sea(c, s, horizon, 1330, s.seed + 1);
    // Three lines of foam, each 26 lower and weaker: 0.7, 0.5 and 0.3. The sand starts at 1330 and
    // is painted next, so most of the last line disappears beneath it.
    for (int i = 0; i < 3; ++i) {
        float y = 1290 + i * 26.0f;
        c.paint(Shape::polyline({{0, y}, {270, y - 14}, {540, y + 6}, {810, y - 10}, {W, y + 4}}, 5),
                colors::white.withAlpha(0.7f - i * 0.2f));
    }
    sand(c, 1330, false);
    // The jetty out into the sea on the right, and the boat moored beside it.
    c.paint(Shape::polygon({{700, 1420}, {860, 1420}, {800, 1130}, {740, 1130}}), Color::hex(0xA1785A));
    // The boards are cut to the outline of the jetty, which is repeated here; if the jetty is
    // reshaped, both lists of points must change together.
    for (float y = 1150; y < 1420; y += 30)
        c.paint(Shape::rect(700, y, 170, 4)
                    .intersect(Shape::polygon({{700, 1420}, {860, 1420}, {800, 1130}, {740, 1130}})),
                Color::hex(0x7A5A40));
    for (float x : {712.0f, 846.0f}) c.paint(Shape::rect(x, 1380, 10, 80), Color::hex(0x6D4C33));
    blueBoat(c, text, {560, 1180}, 0.55f, true);
    palm(c, {110, 1560}, 760, 140, false);
    palm(c, {1000, 1620}, 640, -130, false);
    SeededRandom random(s.seed + 7);
    for (int i = 0; i < 10; ++i) {
        Point f{random.range(300, 700), random.range(1500, 1880)};
        // A pair of prints, the second 22 to the right and 30 up, as left and right foot.
        c.paint(Shape::ellipse(f, 9, 16).unite(Shape::ellipse({f.x + 22, f.y - 30}, 9, 16)),
                Color::hex(0xD9BF8A));
    }
    c.paint(Shape::ellipse({240, 1780}, 46, 22), Color::hex(0xF8BBD0));  // a shell
}

void poolBar(Canvas& c, TextPainter&, const Scene& s) {
    const float horizon = 900;
    sky(c, s, {0, 0, W, horizon});
    sea(c, s, horizon, 1100, s.seed + 2);
    // The deck, the pool in perspective.
    c.paint(Shape::rect(0, 1100, W, H - 1100),
            Paint::vertical(1100, Color::hex(0xF1E6D2), H, Color::hex(0xE0CFB1)));
    // The left side slants from 240 at the back to 60 at the front, which gives the pool its
    // depth. The same shape serves for the white rim, the water and the limits of the ripples.
    Shape pool = Shape::polygon({{240, 1180}, {1080, 1180}, {1080, 1640}, {60, 1640}});
    c.paint(pool.grown(18), colors::white);
    c.paint(pool, Paint::vertical(1180, Color::hex(0x26C6DA), 1640, Color::hex(0x00ACC1)));
    // Ripples begin further left the nearer they are, 244 at y 1220 and 164 at y 1420, to keep
    // step with the slanting edge; what sticks out is cut away.
    for (float y = 1220; y < 1620; y += 50)
        c.paint(Shape::polyline({{260 - (y - 1180) * 0.4f, y}, {500, y + 10}, {760, y - 6}, {1080, y + 8}}, 3)
                    .intersect(pool),
                colors::white.withAlpha(0.4f));
    // The thatched bar on the left with its stools.
    c.paint(Shape::rect(20, 940, 22, 300).unite(Shape::rect(400, 940, 22, 300)), Color::hex(0x6D4C33));
    // The roof is wider than the posts on both sides, and the fringe and the beam along its lower
    // edge are painted over it.
    Shape thatch = Shape::polygon({{-40, 960}, {220, 760}, {480, 960}});
    c.paint(thatch, Color::hex(0xC9A25E));
    for (float x = -20; x < 480; x += 22)
        c.paint(Shape::polyline({{x, 960}, {x + 6, 990}}, 4), Color::hex(0xB08944));
    c.paint(Shape::rect(-40, 960, 520, 30), Color::hex(0xB08944));
    c.paint(Shape::rect(0, 1080, 440, 40), Color::hex(0x8B5E3C));
    c.paint(Shape::rect(10, 1120, 420, 140), Color::hex(0xA1785A));
    for (float x = 30; x < 420; x += 60) c.paint(Shape::rect(x, 1120, 8, 140), Color::hex(0x8B5E3C));
    SeededRandom random(s.seed + 5);
    // The bottles stand on the bar at 1080, so the random height is taken upwards from there; a
    // step of 34 for a width of 20 keeps them apart.
    for (float x = 40; x < 400; x += 34) {
        float h = random.range(50, 80);
        c.paint(Shape::roundRect(x, 1080 - h, 20, h, 6), Color::hsv(random.range(0, 360), 0.5f, 0.8f, 0.9f));
    }
    for (float x : {60.0f, 200.0f, 340.0f}) {
        c.paint(Shape::ellipse({x, 1290}, 40, 12), Color::hex(0x26A69A));
        c.paint(Shape::rect(x - 4, 1290, 8, 90), Color::hex(0x5D4037));
    }
    // Loungers and a striped parasol on the far side of the pool.
    for (float x : {640.0f, 880.0f}) {
        c.paint(Shape::polygon({{x - 90, 1150}, {x + 70, 1150}, {x + 90, 1120}, {x - 70, 1120}}),
                colors::white);
        c.paint(Shape::polygon({{x + 40, 1120}, {x + 90, 1120}, {x + 110, 1060}, {x + 70, 1060}}),
                colors::white);
    }
    c.paint(Shape::rect(756, 880, 8, 240), Color::hex(0x9E9E9E));
    for (int i = 0; i < 6; ++i) {  // the parasol's striped canopy, scalloped at its rim
        // Six wedges of 73 share the tip at 760, 810 and span x 540 to 978. Below the rim at 910
        // the lower half of an ellipse in the same colour hangs from each.
        float x0 = 540 + i * 73.0f, x1 = x0 + 73;
        Color stripe = i % 2 ? colors::white : Color::hex(0xEF5350);
        c.paint(Shape::polygon({{760, 810}, {x0, 910}, {x1, 910}}), stripe);
        c.paint(Shape::ellipse({(x0 + x1) / 2, 910}, 37, 14).intersect(Shape::rect(x0, 910, 73, 20)), stripe);
    }

    // The palms come last, so their trunks and fronds stand in front of sea, pool and parasol.
    palm(c, {560, 1110}, 600, 80, false);
    palm(c, {1040, 1200}, 720, -120, false);
}

void resortLobby(Canvas& c, TextPainter& text, const Scene& s) {
    c.fill(Color::hex(0xF8F4EC));
    floorTiles(c, 1300, Color::hex(0xE7B98A), Color::hex(0xD9A273), 110);
    // Three arches onto one view of the sky and the sea.
    Canvas view(static_cast<int>(W), static_cast<int>(H));
    // Sky and sea are painted once over the full width of the arcade, so the horizon runs unbroken
    // from arch to arch.
    sky(view, s, {70, 380, 1010, 950});
    sea(view, s, 950, 1300, s.seed);
    // A placeholder; the first arch replaces it and the others are united with that one.
    Shape arches = Shape::rect(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // The arches start at 70, 400 and 730. The last one ends at 1010, the right limit of the
        // sky above, so the two ranges have to agree.
        float x = 70 + i * 330.0f, w = 280, y = 380, h = 920;
        Shape arch = Shape::roundRect(x, y, w, h, w / 2).unite(Shape::rect(x, y + w / 2, w, h - w / 2));
        c.paint(arch.grown(22), Color::hex(0xEDE5D8));
        arches = i == 0 ? arch : arches.unite(arch);
    }
    // Clipping to the three openings leaves the rest of the canvas empty, so the wall and the pale
    // surrounds stay visible when it is laid over them.
    view.clip(arches);
    c.draw(view, 0, 0);
    // Ceiling fans.
    for (float x : {280.0f, 800.0f}) {
        c.paint(Shape::rect(x - 3, 0, 6, 150), Color::hex(0x5D4037));
        c.paint(Shape::ellipse({x - 90, 156}, 90, 12).unite(Shape::ellipse({x + 90, 156}, 90, 12)),
                Color::hex(0x8B5E3C));
        c.paint(Shape::circle({x, 156}, 20), Color::hex(0x5D4037));
    }
    // The reception desk with its bell, and potted palms.
    c.paint(Shape::rect(560, 1120, 500, 260), Color::hex(0xA1785A));
    c.paint(Shape::rect(540, 1100, 540, 30), Color::hex(0x6D4C33));
    for (float x = 590; x < 1050; x += 90) c.paint(Shape::rect(x, 1150, 60, 200), Color::hex(0x8B5E3C));
    // The ellipse is cut at its own middle, 1092, so only the dome of the bell is left, standing
    // on its base.
    c.paint(Shape::ellipse({700, 1092}, 34, 26).intersect(Shape::rect(660, 1060, 80, 32)),
            Color::hex(0xD4AF37));
    c.paint(Shape::rect(664, 1090, 72, 8), Color::hex(0xB08D2F));
    c.paint(Shape::circle({700, 1062}, 6), Color::hex(0xD4AF37));
    text.drawLine(c, "VILLA AZURA", {44, true}, {540, 250}, TextPainter::Align::Centre, Color::hex(0x2E7D8C));
    for (float x : {40.0f, 980.0f}) {
        c.paint(Shape::polygon({{x - 50, 1520}, {x + 50, 1520}, {x + 36, 1660}, {x - 36, 1660}}),
                Color::hex(0xC1663F));
        for (int k = 0; k < 7; ++k) {
            // Seven leaves fan from -2.8 to -0.28 radians, which on this picture is the upper half
            // from left to right. Each is a slim diamond between the pot and its tip.
            float a = -2.8f + k * 0.42f;
            Point tip{x + std::cos(a) * 190, 1500 + std::sin(a) * 190};
            c.paint(Shape::polygon({{x, 1510},
                                    {(x + tip.x) / 2 - 14, (1510 + tip.y) / 2},
                                    tip,
                                    {(x + tip.x) / 2 + 14, (1510 + tip.y) / 2}}),
                    Color::hex(0x2E8B57));
        }
    }
}

void honeymoonSuite(Canvas& c, TextPainter&, const Scene& s) {
    c.fill(Color::hex(0xF4E9DC).mix(Color::hex(0xFFB38A), 0.12f));
    woodFloor(c, 1380, Color::hex(0xC9A27A));
    // Balcony doors open onto the sea.
    float x = 620, y = 380, w = 400, h = 1000;
    // The view is built apart and clipped to the doorway. The sky ends at 930, 55 percent of the
    // way down, where the sea takes over, and the balcony's rail crosses at 1180.
    Canvas view(static_cast<int>(W), static_cast<int>(H));
    sky(view, s, {x, y, x + w, y + h * 0.55f});
    sea(view, s, y + h * 0.55f, y + h, s.seed + 3);
    view.paint(Shape::rect(x, y + h * 0.8f, w, 20), colors::white);  // the balcony rail
    for (float bx = x + 10; bx < x + w; bx += 40)
        view.paint(Shape::rect(bx, y + h * 0.8f, 8, h * 0.2f), colors::white);
    view.clip(Shape::rect(x, y, w, h));
    c.paint(Shape::rect(x - 20, y - 20, w + 40, h + 20), colors::white);
    c.draw(view, 0, 0);
    // The two glass doors are pale shapes narrower at their inner edge, so they look swung open
    // towards the room.
    c.paint(Shape::polygon({{x, y}, {x + 90, y + 40}, {x + 90, y + h - 30}, {x, y + h}}),
            Color::hex(0xDCEFF7).withAlpha(0.6f));
    c.paint(Shape::polygon({{x + w, y}, {x + w - 90, y + 40}, {x + w - 90, y + h - 30}, {x + w, y + h}}),
            Color::hex(0xDCEFF7).withAlpha(0.6f));
    // A fan turning under the ceiling, a shell picture, a lamp by the doors.
    c.paint(Shape::rect(317, 0, 6, 110), Color::hex(0x8B5E3C));
    c.paint(Shape::ellipse({230, 116}, 100, 12).unite(Shape::ellipse({410, 116}, 100, 12)),
            Color::hex(0xB08D57));
    c.paint(Shape::circle({320, 116}, 18), Color::hex(0x8B5E3C));
    c.paint(Shape::rect(200, 250, 240, 180), Color::hex(0xC9A27A));
    c.paint(Shape::rect(214, 264, 212, 152), Color::hex(0xBFE3F0));
    // Half a disc makes the shell, and five ribs fan out from its lower middle, 45 degrees apart.
    c.paint(Shape::circle({320, 350}, 50).intersect(Shape::rect(270, 300, 100, 50)), Color::hex(0xF8BBD0));
    for (int k = 0; k < 5; ++k)
        c.paint(
            Shape::capsule(
                {320, 350},
                {320 + std::cos(3.1416f + k * 0.785f) * 48, 350 + std::sin(3.1416f + k * 0.785f) * 48}, 2),
            Color::hex(0xE57373));
    glow(c, {1050, 520}, 120, Color::hex(0xFFD8A8), 0.45f);
    c.paint(Shape::roundRect(1030, 490, 40, 60, 12), Color::hex(0xFFF3E0));
    // The canopy bed on the left, petals on the cover.
    Color post = Color::hex(0xFFFFFF), drape = Color::hex(0xFFFFFF).withAlpha(0.55f);
    // Posts and top bar are painted first, then the half-transparent drapes over them, then the
    // bed, so the headboard and cover stand in front of the cloth.
    c.paint(Shape::rect(20, 520, 16, 1020).unite(Shape::rect(560, 520, 16, 1020)), post);
    c.paint(Shape::rect(10, 500, 580, 30), post);
    c.paint(Shape::polygon({{10, 530}, {150, 530}, {90, 1500}, {0, 1500}}), drape);
    c.paint(Shape::polygon({{590, 530}, {450, 530}, {520, 1500}, {600, 1500}}), drape);
    c.paint(Shape::roundRect(50, 960, 500, 300, 60), Color::hex(0xE8D5BE));  // the rattan headboard
    for (float hx = 80; hx < 540; hx += 36) c.paint(Shape::rect(hx, 990, 6, 240), Color::hex(0xD4BC9E));
    c.paint(Shape::roundRect(40, 1180, 520, 260, 30), Color::hex(0xFBFBFB));
    c.paint(Shape::roundRect(40, 1300, 520, 140, 20), Color::hex(0xEDEDED));
    c.paint(Shape::roundRect(70, 1120, 200, 90, 40).unite(Shape::roundRect(310, 1120, 200, 90, 40)),
            colors::white);
    SeededRandom random(s.seed + 9);
    // The petals are scattered within the cover's area, x 80 to 520 and y 1230 to 1420, so none
    // lands on the floor.
    for (int i = 0; i < 26; ++i) {
        Point p{random.range(80, 520), random.range(1230, 1420)};
        c.paint(Shape::heart(p, random.range(8, 13)), Color::hex(0xD32F2F).withAlpha(0.9f));
    }
    // The smaller heart is cut out of the larger one, which leaves an outline of petals.
    c.paint(Shape::heart({300, 1300}, 70).subtract(Shape::heart({300, 1300}, 52)),
            Color::hex(0xD32F2F).withAlpha(0.7f));
    // A champagne bucket on its stand.
    c.paint(Shape::rect(868, 1560, 12, 200).unite(Shape::rect(820, 1750, 108, 10)), Color::hex(0xB0B4BA));
    c.paint(Shape::polygon({{820, 1470}, {928, 1470}, {912, 1570}, {836, 1570}}), Color::hex(0xC9CDD3));
    c.paint(Shape::roundRect(856, 1340, 30, 150, 10), Color::hex(0x1B5E20));
    c.paint(Shape::rect(860, 1320, 22, 40), Color::hex(0xD4AF37));
    // A thin orange veil over the finished picture warms an evening; by day it is left out.
    if (s.time != TimeOfDay::Day) c.paint(Shape::rect(0, 0, W, H), Color::hex(0xFF8A50).withAlpha(0.06f));
}

void islandSpa(Canvas& c, TextPainter&, const Scene& s) {
    Color stone = Color::hex(0x8C7B6B);
    c.fill(stone);
    SeededRandom random(s.seed + 41);
    // The same staggered stones as the stone wall of backWall(), written out because this place
    // does not pass through it.
    for (float y = 0; y < 1300; y += 70)
        for (float x = (static_cast<int>(y / 70) % 2) * -60.0f; x < W; x += 120)
            c.paint(Shape::roundRect(x + 4, y + 4, 112, 62, 10),
                    stone.mix(colors::black, random.range(0.05f, 0.2f)));
    c.paint(Shape::rect(0, 1300, W, H - 1300),
            Paint::vertical(1300, Color::hex(0x6E6259), H, Color::hex(0x564B43)));
    // A shelf of orchids and candles.
    c.paint(Shape::rect(120, 700, 840, 22), Color::hex(0x5D4037));
    for (float x : {200.0f, 540.0f, 880.0f}) {
        c.paint(Shape::roundRect(x - 30, 640, 60, 60, 10), colors::white);
        c.paint(Shape::polyline({{x, 640}, {x - 10, 520}, {x + 20, 440}}, 3), Color::hex(0x4E7D3A));
        // Four blossoms climb from x - 10, 520 to x + 17, 442, which keeps them on the stem
        // painted just before.
        for (int k = 0; k < 4; ++k) {
            Point f{x - 10 + k * 9.0f, 520 - k * 26.0f};
            c.paint(Shape::star(f, 22, 10, 5), Color::hex(0xE1BEE7));
            c.paint(Shape::circle(f, 6), Color::hex(0xAB47BC));
        }
    }
    // The first five candles stand on the shelf at 700, the other four on the floor at random
    // heights between 1320 and 1400.
    for (int i = 0; i < 9; ++i) {
        Point p{random.range(60, W - 60), i < 5 ? 700.0f : random.range(1320, 1400)};
        // Up to here y was the foot of the candle; taking off 40, its height, gives the top from
        // which it is drawn.
        p.y -= 40;
        glow(c, {p.x, p.y - 10}, 70, Color::hex(0xFFB347), 0.35f);
        c.paint(Shape::rect(p.x - 12, p.y, 24, 40), Color::hex(0xF5F0E1));
        c.paint(Shape::ellipse({p.x, p.y - 12}, 7, 14), Color::hex(0xFFC93C));
    }
    // Two massage tables with folded towels.
    for (float x : {80.0f, 600.0f}) {
        c.paint(Shape::rect(x, 1140, 400, 40), Color::hex(0xEDE7DF));
        c.paint(Shape::rect(x + 20, 1180, 20, 170).unite(Shape::rect(x + 360, 1180, 20, 170)),
                Color::hex(0x8D6E63));
        c.paint(Shape::roundRect(x + 240, 1100, 130, 40, 10), Color::hex(0xFFFFFF));
        c.paint(Shape::roundRect(x + 250, 1072, 110, 32, 10), Color::hex(0x80CBC4));
    }
    // The steaming pool in front.
    c.paint(Shape::ellipse({540, 1700}, 520, 150), Color::hex(0x4E433C));
    c.paint(Shape::ellipse({540, 1700}, 480, 120),
            Paint::vertical(1580, Color::hex(0x80DEEA), 1820, Color::hex(0x26A69A)));
    for (int i = 0; i < 6; ++i) {  // steam curling up from the water
        float x = 200 + i * 130.0f;
        std::vector<Point> wisp;
        // A wisp rises from 1640 to 1380 while swaying 24 to either side, and i shifts the phase
        // so the wisps do not move alike. The limit above 1 keeps the last point in spite of
        // rounding.
        for (float t = 0; t <= 1.001f; t += 0.1f)
            wisp.push_back({x + std::sin(t * 6 + i) * 24, 1640 - t * 260});
        c.paint(Shape::polyline(wisp, 12), colors::white.withAlpha(0.1f));
    }
    // A dark veil over the finished room dims it by 12 percent, candles included.
    c.paint(Shape::rect(0, 0, W, H), Color::hex(0x2A1E14).withAlpha(0.12f));
}

void yachtDeck(Canvas& c, TextPainter&, const Scene& s) {
    const float horizon = 1000;
    Scene sunset = s;
    sunset.moon = false;  // the sun is still setting
    sky(c, sunset, {0, 0, W, horizon});
    // The sun is cut at the horizon, so half of it shows above the sea.
    c.paint(Shape::circle({320, horizon}, 110).intersect(Shape::rect(0, 0, W, horizon)),
            Color::hex(0xFFB74D));
    c.paint(Shape::ellipse({800, horizon}, 300, 70).intersect(Shape::rect(0, 0, W, horizon)),
            Color::hex(0x2A2238));
    // The palms of the far island use the dark variant, so they appear as silhouettes, and the sea
    // painted next covers their feet.
    for (float x : {700.0f, 760.0f, 880.0f}) palm(c, {x, horizon - 30}, 110, 14, true);
    sea(c, s, horizon, 1400, s.seed + 4);
    // The sun's reflection is eight strips centred on x 320 like the sun, widening from 80 to 234
    // towards the viewer.
    for (int i = 0; i < 8; ++i) {
        float y = horizon + 20 + i * 34.0f, w = 80 + i * 22.0f;
        c.paint(Shape::roundRect(320 - w / 2, y, w, 8, 4), Color::hex(0xFFCC80).withAlpha(0.6f));
    }
    // The deck and its railing.
    c.paint(Shape::polygon({{0, 1400}, {W, 1400}, {W, H}, {0, H}}), Color::hex(0xB98A5E));
    // The lines between planks are drawn together towards x 540 at the far end: one that meets the
    // bottom at 0 meets the deck's edge at 297. They start 400 outside the picture so that the
    // corners are covered too.
    for (float x = -400; x < W + 400; x += 90)
        c.paint(Shape::polyline({{540 + (x - 540) * 0.45f, 1400}, {x, H}}, 2), Color::hex(0x8F6A45));
    c.paint(Shape::rect(0, 1180, W, 12).unite(Shape::rect(0, 1280, W, 8)), Color::hex(0xE0E0E0));
    // Posts stand every 150 and end at the deck's edge; the white strip painted after them covers
    // their feet.
    for (float x = 30; x < W; x += 150) c.paint(Shape::rect(x, 1180, 10, 220), Color::hex(0xE0E0E0));
    c.paint(Shape::rect(0, 1390, W, 16), colors::white);
    // Cushions on the left, champagne on a low table on the right.
    c.paint(Shape::roundRect(-40, 1560, 460, 160, 30), Color::hex(0xF5F5F5));
    c.paint(Shape::roundRect(40, 1480, 150, 110, 30).unite(Shape::roundRect(210, 1490, 150, 100, 30)),
            Color::hex(0x1E88E5));
    c.paint(Shape::roundRect(720, 1600, 300, 30, 10), Color::hex(0x6D4C33));
    c.paint(Shape::rect(740, 1630, 16, 120).unite(Shape::rect(984, 1630, 16, 120)), Color::hex(0x5D4037));
    c.paint(Shape::roundRect(780, 1450, 34, 150, 12), Color::hex(0x1B5E20));
    c.paint(Shape::rect(786, 1426, 22, 40), Color::hex(0xD4AF37));
    for (float x : {880.0f, 940.0f}) {
        c.paint(Shape::polygon({{x - 20, 1520}, {x + 20, 1520}, {x, 1570}}),
                Color::hex(0xFFE082).withAlpha(0.85f));
        c.paint(Shape::rect(x - 2, 1570, 4, 26).unite(Shape::rect(x - 14, 1594, 28, 6)),
                colors::white.withAlpha(0.8f));
    }
}

void moonlitCove(Canvas& c, TextPainter&, const Scene& s) {
    const float horizon = 1000;
    sky(c, s, {0, 0, W, horizon});
    sea(c, s, horizon, 1500, s.seed + 6);
    // Strips of moonlight widen from 60 to 294 and go down to 1412. Their place is fixed by hand
    // to suit the moon that sky() paints, so moving one calls for moving the other.
    for (int i = 0; i < 10; ++i) {
        float y = horizon + 16 + i * 44.0f, w = 60 + i * 26.0f;
        c.paint(Shape::roundRect(810 - w / 2, y, w, 7, 3), Color::hex(0xF4F1DE).withAlpha(0.55f));
    }
    // Black rocks framing the cove.
    Color rock = Color::hex(0x121418);
    c.paint(
        Shape::polygon({{0, 700}, {120, 640}, {260, 760}, {330, 980}, {420, 1180}, {380, 1500}, {0, 1560}}),
        rock);
    c.paint(
        Shape::polygon({{W, 820}, {980, 780}, {900, 920}, {860, 1100}, {760, 1260}, {820, 1480}, {W, 1520}}),
        rock);
    // A lighter sliver along the crest of the left rock suggests moonlight on an otherwise black
    // shape.
    c.paint(Shape::polygon({{120, 640}, {200, 690}, {260, 760}, {150, 700}}), Color::hex(0x2A2F38));
    // The sand starts at 1480 and is painted after the rocks, so it covers their lower edges.
    sand(c, 1480, true);
    c.paint(Shape::polyline({{0, 1490}, {300, 1476}, {600, 1496}, {W, 1480}}, 6),
            colors::white.withAlpha(0.35f));
    // A little rowing boat pulled up on the sand.
    c.paint(Shape::polygon({{560, 1660}, {960, 1640}, {900, 1740}, {620, 1750}}), Color::hex(0x1B3A5C));
    // A pale line along the hull's upper edge is the gunwale; the oars are laid over it.
    c.paint(Shape::polyline({{560, 1660}, {960, 1640}}, 6), Color::hex(0xCFD8DC));
    c.paint(Shape::capsule({640, 1700}, {880, 1600}, 6), Color::hex(0x6D4C33));
    c.paint(Shape::capsule({960, 1640}, {1080, 1590}, 3), Color::hex(0xBCAAA4));
}

void cityFlat(Canvas& c, TextPainter&, const Scene& s) {
    Color wall = Color::hex(0x8E9AAF).darker(0.25f);
    c.fill(wall);
    woodFloor(c, 1380, Color::hex(0x8D6E4A).darker(0.2f));
    // The window onto the city, rain running down it.
    float x = 560, y = 280, w = 440, h = 640;
    c.paint(Shape::rect(x - 24, y - 24, w + 48, h + 48), Color::hex(0xE0E0E0));
    Canvas view(static_cast<int>(W), static_cast<int>(H));
    // A copy of the scene without its moon, since rain is falling outside; the stars of the night
    // sky stay.
    Scene overcast = s;
    overcast.moon = false;
    sky(view, overcast, {x, y, x + w, y + h});
    skyline(view, s, y + h, h * 0.7f, Color::hex(0x1C2233), 0.4f, {x, y, x + w, y + h});
    SeededRandom random(s.seed + 29);
    // The rain goes onto the view before it is clipped, so streaks that start near the sill are
    // cut off there and do not run over the wall.
    for (int i = 0; i < 90; ++i) {
        Point p{random.range(x, x + w), random.range(y, y + h)};
        view.paint(Shape::capsule(p, {p.x + 4, p.y + random.range(20, 50)}, 1.5f),
                   Color::hex(0xDCE8FF).withAlpha(0.45f));
    }
    view.clip(Shape::rect(x, y, w, h));
    c.draw(view, 0, 0);
    // The crossbars come after the view has been laid in, otherwise the glass would cover them.
    c.paint(Shape::rect(x + w / 2 - 6, y, 12, h).unite(Shape::rect(x, y + h / 2 - 6, w, 12)),
            Color::hex(0xE0E0E0));
    // The wedding photo on the wall, and a calendar with a date circled.
    c.paint(Shape::rect(100, 330, 300, 240), Color::hex(0xD4AF37));
    c.paint(Shape::rect(116, 346, 268, 208), Color::hex(0xE8EEF2));
    c.paint(
        Shape::circle({210, 420}, 30).unite(Shape::polygon({{170, 554}, {190, 460}, {230, 460}, {250, 554}})),
        Color::hex(0x37474F));
    c.paint(
        Shape::circle({290, 426}, 28).unite(Shape::polygon({{244, 554}, {270, 466}, {310, 466}, {336, 554}})),
        colors::white);
    // The second figure was painted white in one piece, head and dress together; this puts the
    // colour of the skin back over the head.
    c.paint(Shape::circle({290, 426}, 28), Color::hex(0xD7B89C));
    c.paint(Shape::rect(150, 680, 200, 230), colors::white);
    c.paint(Shape::rect(150, 680, 200, 50), Color::hex(0xC62828));
    // Four rows of five boxes stand for the days; a red ring is then laid over the second row.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k)
            c.paint(Shape::rect(166 + k * 36.0f, 750 + r * 38.0f, 24, 22), Color::grey(0.82f));
    c.paint(Shape::ring({274, 799}, 22, 4), Color::hex(0xC62828));
    // The sofa, a lamp, boxes of wedding favours with ribbons.
    c.paint(Shape::roundRect(60, 1120, 500, 200, 40), Color::hex(0x5C6B7A));
    c.paint(Shape::roundRect(80, 1260, 460, 140, 30), Color::hex(0x6E7F90));
    c.paint(Shape::rect(100, 1400, 16, 40).unite(Shape::rect(500, 1400, 16, 40)), Color::hex(0x2B2B2B));
    c.paint(Shape::rect(620, 1000, 10, 420), Color::hex(0x333333));
    glow(c, {625, 960}, 160, Color::hex(0xFFE9A8), 0.35f);
    c.paint(Shape::polygon({{570, 1000}, {680, 1000}, {660, 920}, {590, 920}}), Color::hex(0xFFF3B0));
    // Each entry is the left edge, top and width of a box 140 high. The second starts at 1420 and
    // ends at 1560, the top of the first, so it stands on it.
    for (auto [bx, by, bw] :
         {std::tuple{720.0f, 1560.0f, 220.0f}, {760.0f, 1420.0f, 160.0f}, {120.0f, 1600.0f, 200.0f}}) {
        c.paint(Shape::rect(bx, by, bw, 140), Color::hex(0xF5F5F5));
        c.paint(Shape::rect(bx + bw / 2 - 8, by, 16, 140).unite(Shape::rect(bx, by + 60, bw, 16)),
                Color::hex(0xF48FB1));
        c.paint(Shape::heart({bx + bw / 2, by - 6}, 16), Color::hex(0xF48FB1));
    }
    // The night veil is painted by hand because drawSpec() adds its own only to rooms made from
    // parts.
    c.paint(Shape::rect(0, 0, W, H), Color::hex(0x0B1230).withAlpha(0.15f));
}

// The dining room's long table: a white cloth to the floor, candlesticks, plates, high-backed chairs.
void longTable(Canvas& c, const Scene& s) {
    const Color wood = Color::hex(0x3B2418);
    // The chairs span 880 to 1210 and the table begins at 1180, so the cloth painted next hides
    // their lower ends and they seem to stand behind it.
    for (float x = 120; x < W; x += 210)
        outline(c, Shape::roundRect(x, 880, 110, 330, 40), wood.lighter(0.1f));  // chair backs
    outline(c, Shape::polygon({{40, 1180}, {W - 40, 1180}, {W, 1460}, {0, 1460}}), Color::hex(0xF3EEE4));
    c.paint(Shape::rect(0, 1460, W, 40), Color::hex(0xD9D2C4));
    for (float x = 150; x < W - 100; x += 260) {
        c.paint(Shape::ellipse({x + 60, 1300}, 56, 16), Color::hex(0xFFFFFF));
        c.paint(Shape::ellipse({x + 60, 1300}, 36, 10), Color::hex(0xE2DACB));
    }
    // Candlesticks repeat at the same step of 260 as the plates, so each keeps the same distance
    // from its plate along the table.
    for (float x = 280; x < W - 100; x += 260) {
        c.paint(Shape::rect(x - 6, 1110, 12, 110).unite(Shape::ellipse({x, 1220}, 30, 10)),
                Color::hex(0xC9A74A));
        c.paint(Shape::rect(x - 8, 1040, 16, 72), Color::hex(0xF5F0E1));
        // The halo is laid before the flame and is about twice as strong when it is not day.
        c.paint(Shape::circle({x, 1026}, 60),
                Color::hex(0xFFB347).withAlpha(s.time == TimeOfDay::Day ? 0.1f : 0.22f));
        c.paint(Shape::ellipse({x, 1024}, 8, 16), Color::hex(0xFFC93C));
    }
}

// A small steel safe set into the panelling between the shelves, its dial and handle.
void wallSafe(Canvas& c, const Scene&) {
    outline(c, Shape::rect(380, 520, 320, 300), Color::hex(0x2B2B2B), 10);
    outline(c, Shape::rect(400, 540, 280, 260), Color::hex(0x5F6368));
    outline(c, Shape::circle({500, 670}, 56), Color::hex(0x8C9094));
    for (int i = 0; i < 12; ++i) {
        // Twelve marks 30 degrees apart, from 44 to 52 out from the centre, so they stay inside
        // the dial's radius of 56.
        float a = static_cast<float>(i) * 0.5235988f;
        c.paint(Shape::capsule({500 + std::cos(a) * 44, 670 + std::sin(a) * 44},
                               {500 + std::cos(a) * 52, 670 + std::sin(a) * 52}, 2),
                Color::hex(0x2B2B2B));
    }
    c.paint(Shape::capsule({610, 630}, {610, 710}, 10), Color::hex(0xC9C9C9));
}

// The great family portrait: father and mother standing, four children on a bench in front, the smallest
// one's face painted over with dark, glossy paint.
void familyPortrait(Canvas& c, const Scene&) {
    outline(c, Shape::rect(110, 170, 540, 420), Color::hex(0xB08D57), 14);
    c.paint(Shape::rect(130, 190, 500, 380),
            Paint::vertical(190, Color::hex(0x3A2E28), 570, Color::hex(0x231B17)));
    const Color skin = Color::hex(0xE2B48C), dark = Color::hex(0x161210);
    auto person = [&](float x, float top, float scale, Color clothes) {
        // Sizes and offsets are multiplied by scale, with top as the upper limit. For the father,
        // 220 and 1.3 put the head's middle at about 256 and the clothes from 285 to 454.
        c.paint(Shape::roundRect(x - 34 * scale, top + 50 * scale, 68 * scale, 130 * scale, 20 * scale),
                clothes);
        c.paint(Shape::circle({x, top + 28 * scale}, 26 * scale), skin);
    };
    person(270, 220, 1.3f, Color::hex(0x1C1C1C));  // the father, with his watch chain
    c.paint(Shape::polyline({{250, 340}, {275, 355}, {300, 340}}, 2), Color::hex(0xD4AF37));
    person(470, 230, 1.2f, Color::hex(0x4A1942));                   // the mother
    // The bench is painted between the parents and the children, so it crosses the parents'
    // clothes and the children sit in front of it.
    c.paint(Shape::rect(150, 470, 460, 26), Color::hex(0x5A3E2B));  // the bench
    const float xs[] = {210, 310, 410, 510};
    const uint32_t clothes[] = {0x2B3A5C, 0x37474F, 0x2E7D5B, 0xF3EEE4};
    for (int i = 0; i < 4; ++i) person(xs[i], 380, 0.8f, Color::hex(clothes[i]));
    // The last child stands at x 510 and its head has its middle at 402.4 and a radius of 20.8, so
    // a disc of 23 covers it completely. If xs or the scale changes, this has to follow.
    c.paint(Shape::circle({510, 402}, 23), dark);  // the painted-out face
    c.paint(Shape::ellipse({502, 394}, 7, 4), colors::white.withAlpha(0.25f));
}

// The judge's bench under the crest: a raised wooden desk across the back, the witness box beside it.
void judgeBench(Canvas& c, const Scene&) {
    const Color wood = Color::hex(0x6B4226);
    outline(c, Shape::circle({540, 250}, 90), Color::hex(0xC9A74A), 6);
    c.paint(Shape::star({540, 250}, 54, 22, 5), Color::hex(0x8C6E2A));
    outline(c, Shape::rect(240, 820, 600, 380), wood);
    c.paint(Shape::rect(240, 820, 600, 40), wood.lighter(0.2f));
    // Four panels 100 wide in steps of 140 break up the front of the bench.
    for (float x = 280; x < 820; x += 140) c.paint(Shape::rect(x, 890, 100, 270), wood.darker(0.15f));
    outline(c, Shape::roundRect(520, 720, 40, 100, 12), Color::hex(0x222222));  // the judge's empty chair
    outline(c, Shape::rect(860, 980, 180, 240), wood.lighter(0.08f));
}

// A tram stop: a glass shelter with its bench and sign, the rails in the road, the wires overhead.
void tramStop(Canvas& c, const Scene& s) {
    const Color iron = Color::hex(0x2F3640);
    // The wires start 10 outside the picture on both sides, so their round ends are not seen, and
    // they drop 30 on the way across.
    for (float y : {640.0f, 700.0f}) c.paint(Shape::capsule({-10, y}, {W + 10, y + 30}, 2), iron);
    for (float y : {1680.0f, 1760.0f}) c.paint(Shape::rect(0, y, W, 8), Color::hex(0x9AA0A8));
    outline(c, Shape::rect(70, 1040, 520, 34), iron);  // the roof
    for (float x : {86.0f, 556.0f}) c.paint(Shape::rect(x, 1074, 18, 500), iron);
    // The glass is a faint blue sheet over the street already painted, which therefore shows
    // through it.
    c.paint(Shape::rect(104, 1090, 452, 300), Color::hex(0xBFD7EA).withAlpha(0.22f));
    c.paint(Shape::polyline({{130, 1120}, {200, 1200}}, 3), colors::white.withAlpha(0.35f));
    outline(c,
            Shape::rect(140, 1440, 380, 36)
                .unite(Shape::rect(160, 1476, 18, 90))
                .unite(Shape::rect(482, 1476, 18, 90)),
            Color::hex(0x6D4C41));
    c.paint(Shape::rect(676, 980, 14, 600), iron);
    outline(c, Shape::circle({683, 960}, 52), Color::hex(0xF2C94C));
    c.paint(Shape::rect(659, 934, 48, 12).unite(Shape::rect(677, 934, 12, 56)), iron);  // T for tram
    const bool dark = s.time != TimeOfDay::Day;
    // A flat pool of light on the ground under the shelter, warm when it is dark and white by day.
    c.paint(Shape::ellipse({330, 1600}, 300, 40), Color::hex(dark ? 0xFFE9A8 : 0xFFFFFF).withAlpha(0.12f));
}

// The dial seen from inside the tower: a great round window, its numerals and hands backwards, a gear.
void clockDial(Canvas& c, const Scene& s) {
    const Point centre{540, 700};
    const Color iron = Color::hex(0x2B2420);
    // This colour hides the glow() function inside this routine; the halo is painted as a plain
    // faint disc instead.
    const Color glow = s.time == TimeOfDay::Day ? Color::hex(0xF3EBD2) : Color::hex(0xFFE2A0);
    c.paint(Shape::circle(centre, 520), glow.withAlpha(0.12f));
    c.paint(Shape::circle(centre, 440), iron);
    c.paint(Shape::circle(centre, 410), glow.withAlpha(0.92f));
    for (int i = 0; i < 12; ++i) {
        // Twelve marks, 30 degrees apart. Every third is thicker and reaches in to 300 instead of
        // 330, which marks the quarters of the dial.
        float a = static_cast<float>(i) * 0.5235988f;
        Point out{centre.x + std::cos(a) * 380, centre.y + std::sin(a) * 380};
        Point in{centre.x + std::cos(a) * (i % 3 == 0 ? 300.0f : 330.0f),
                 centre.y + std::sin(a) * (i % 3 == 0 ? 300.0f : 330.0f)};
        c.paint(Shape::capsule(in, out, i % 3 == 0 ? 12.0f : 7.0f), iron.withAlpha(0.75f));
    }
    for (float r : {140.0f, 260.0f}) c.paint(Shape::ring(centre, r, 6), iron.withAlpha(0.45f));
    c.paint(Shape::capsule(centre, {centre.x - 150, centre.y - 170}, 12), iron);  // the hands, mirrored
    c.paint(Shape::capsule(centre, {centre.x + 60, centre.y - 300}, 8), iron);
    c.paint(Shape::circle(centre, 34), iron);
    // A gear wheel on the right, its teeth round the rim.
    const Point hub{930, 1180};
    // Fourteen teeth, 2 pi / 14 = 0.4488 apart, are united with the wheel before it is painted, so
    // that one outline runs round the whole rim.
    Shape gear = Shape::circle(hub, 120);
    for (int i = 0; i < 14; ++i) {
        float a = static_cast<float>(i) * 0.4487989f;
        gear = gear.unite(Shape::capsule({hub.x + std::cos(a) * 120, hub.y + std::sin(a) * 120},
                                         {hub.x + std::cos(a) * 150, hub.y + std::sin(a) * 150}, 14));
    }
    // The hole is cut after the teeth have been joined, and the dial behind stays visible through
    // it.
    outline(c, gear.subtract(Shape::circle(hub, 40)), Color::hex(0xB08D3A));
    c.paint(Shape::ring(hub, 80, 10), Color::hex(0x8C6E2A));
}

// A stone bridge seen along its parapet: the balustrade in front, the far bank with the station's tower.
void riverBridge(Canvas& c, const Scene& s) {
    const Color stone = Color::hex(0xB5A898);
    const float horizon = 1150;
    const Color far = skyTop(s.time).mix(colors::black, 0.45f);
    // The far tower is one flat shape in a dark mix of the sky, a silhouette on which the lit
    // clock face then stands out.
    c.paint(Shape::rect(170, horizon - 420, 80, 420)
                .unite(Shape::polygon({{160, horizon - 420}, {210, horizon - 520}, {260, horizon - 420}})),
            far);
    c.paint(Shape::circle({210, horizon - 360}, 24), Color::hex(0xFFE2A0));
    for (float x = 0; x < W; x += 240) {
        // The ellipse is centred on the lower edge at 1300, so its upper half is what is cut from
        // the stone, leaving an arch 200 wide and 90 high.
        Shape arch = Shape::rect(x, 1180, 240, 120).subtract(Shape::ellipse({x + 120, 1300}, 100, 90));
        c.paint(arch, stone.darker(0.35f));
    }
    for (float x = 30; x < W; x += 220)
        c.paint(Shape::ellipse({x + 60, 1330}, 70, 8),
                Color::hex(0xFFD37A).withAlpha(0.35f));  // lights on the water
    // The balustrade and the walkway come after the water and its lights because the viewer looks
    // over them.
    outline(c, Shape::rect(0, 1470, W, 40), stone);
    for (float x = 20; x < W; x += 70)
        outline(c, Shape::roundRect(x, 1510, 36, 130, 14), stone.darker(0.08f), 3);
    outline(c, Shape::rect(0, 1640, W, 30), stone);
    c.paint(Shape::rect(0, 1670, W, H - 1670),
            Paint::vertical(1670, stone.darker(0.3f), H, stone.darker(0.5f)));
}

void drawSpec(Canvas& c, TextPainter& text, const PlaceSpec& p, const Scene& s) {
    // Three ways to a picture: a routine of its own, a room or an outdoor scene. The weather below
    // is applied to the result of each, so it lies over furniture and figures of the scene alike.
    if (p.own) {
        p.own(c, text, s);
    } else if (p.indoor) {
        backWall(c, s, p);
        windows(c, s, p);
        if (p.piece) p.piece(c, s);
        roomParts(c, s, p);
        // Rooms made from parts get a blue veil at night; outdoor scenes darken their colours one
        // by one instead.
        if (s.time == TimeOfDay::Night)
            c.paint(Shape::rect(0, 0, W, H), Color::hex(0x0B1230).withAlpha(0.18f));
    } else {
        outdoorParts(c, s, p);
        if (p.piece) p.piece(c, s);
    }
    if (p.weather == Weather::Rain) rain(c, s.seed);
    if (p.weather == Weather::Snow) snow(c, s.seed, p.indoor);
    if (p.weather == Weather::Fog || p.weather == Weather::Mist) {
        // Fog is a denser veil than mist, 16 against 10 percent of white; both then get the same
        // six drifting banks between 900 and 1800.
        c.paint(Shape::rect(0, 0, W, H), colors::white.withAlpha(p.weather == Weather::Fog ? 0.16f : 0.1f));
        SeededRandom random(s.seed + 5);
        for (int i = 0; i < 6; ++i)
            c.paint(Shape::ellipse({random.range(0, W), random.range(900, 1800)}, random.range(300, 600), 60),
                    colors::white.withAlpha(0.1f));
    }
    (void)text;
}

}  // namespace

const std::vector<int>& BackgroundArt::stories() {
    // Consulted for stories without a manifest, which then get the five generic places as built-in
    // images. A story listed here that has a manifest is passed over.
    static const std::vector<int> list{1, 2, 3, 4, 5, 12, 13, 14};
    return list;
}

const std::vector<std::string>& BackgroundArt::places() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> names;
        // The names are taken from the table of drawings, so a place added there appears here
        // without a second list.
        for (const Place& p : kPlaces) names.emplace_back(p.name);
        return names;
    }();
    return list;
}

const std::vector<int>& BackgroundArt::packStories() {
    static const std::vector<int> list{6, 7, 8, 9, 10, 11};
    return list;
}

const std::vector<std::string>& BackgroundArt::packPlaces() {
    // Narrows the five generic places down to the three that a pack receives when its story has no
    // manifest.
    static const std::vector<std::string> list{"Cafe", "Street", "Home"};
    return list;
}

namespace {
// How a downloadable story sees its places: its own time of day where it differs from its genre's, and
// rain. Story 7 opens on a rainy street at night.
struct PackLight {
    int story;
    const char* place;
    TimeOfDay time;
    bool rain;
};
// Looked up by story and place; a place that is not listed keeps the time of day of its story's
// palette and stays dry.
const PackLight kPackLights[] = {{7, "Street", TimeOfDay::Night, true}};
}  // namespace

bool BackgroundArt::drawPlace(Canvas& c, TextPainter& text, int n, const std::string& id) {
    // The table is searched first, so a story's own version of a place wins over the generic one
    // of the same name. An id found in neither gives false and leaves the canvas untouched.
    for (const PlaceSpec& p : placeSpecs()) {
        if (p.story != n || id != p.id) continue;
        if (p.generic) {
            for (const Place& place : kPlaces)
                if (std::string(place.name) == p.generic)
                    place.draw(c, text,
                               Scene{n, StoryPalette::of(n), p.time, static_cast<uint32_t>(n) * 101u + 7u});
            return true;
        }
        // The place's name is mixed into the seed so that two places of a story do not share their
        // random details. For story 1 and "Lab" it goes 101, 3207, 99514, 3085032; larger values
        // wrap, which is well defined for unsigned numbers. addTo() has the same formula, and both
        // must agree for the pictures to match.
        uint32_t seed = static_cast<uint32_t>(n) * 101u;
        for (const char* ch = p.id; *ch; ++ch) seed = seed * 31u + static_cast<uint32_t>(*ch);
        drawSpec(c, text, p, Scene{n, StoryPalette::of(n), p.time, seed});
        return true;
    }
    // Without a row the generic place is drawn in the story's own light, with the plain seed that
    // addTo() uses for stories without a manifest.
    for (const Place& place : kPlaces)
        if (id == place.name) {
            place.draw(
                c, text,
                Scene{n, StoryPalette::of(n), StoryPalette::of(n).time, static_cast<uint32_t>(n) * 101u});
            return true;
        }
    return false;
}

void BackgroundArt::addTo(ArtCatalog& catalog, const std::map<int, StoryManifest>& manifests,
                          std::vector<std::string>& missing) {
    // Makes the function that the catalogue runs later. The values are captured by copy because
    // the loops that supply them are long over by then. Rain is added before the name plate so
    // that the lettering stays on top.
    auto drawing = [](int n, PlaceDraw draw, const std::string& name, TimeOfDay time, bool wet) {
        return [n, draw, name, time, wet](Canvas& c, TextPainter& text) {
            Scene scene{n, StoryPalette::of(n), time, static_cast<uint32_t>(n) * 101u};
            draw(c, text, scene);
            if (wet) rain(c, scene.seed);
            label(c, text, name);
        };
    };
    // Stories without a manifest yet: the five generic places.
    for (int n : stories())
        if (!manifests.count(n))
            for (const Place& place : kPlaces)
                catalog.add("S" + std::to_string(n) + "_BG_" + place.name, kWidth, kHeight,
                            drawing(n, place.draw, place.name, StoryPalette::of(n).time, false));
    // The downloadable stories' backgrounds ship in their background packs.
    for (int n : packStories()) {
        // A story with a manifest is left to the last loop; handling it here too could enter the
        // same picture twice.
        if (manifests.count(n)) continue;
        for (const Place& place : kPlaces)
            for (const std::string& wanted : packPlaces()) {
                if (wanted != place.name) continue;
                TimeOfDay time = StoryPalette::of(n).time;
                bool wet = false;
                // A matching entry replaces both the time of day and the rain, and other places
                // keep the values set just above.
                for (const PackLight& light : kPackLights)
                    if (light.story == n && wanted == light.place) time = light.time, wet = light.rain;
                catalog.addToPack(n, "S" + std::to_string(n) + "_BG_" + place.name, kWidth, kHeight,
                                  drawing(n, place.draw, place.name, time, wet));
            }
    }
    // Every place a manifest names, as the art code describes it.
    for (const auto& [n, manifest] : manifests)
        for (const StoryManifest::Entry& entry : manifest.places) {
            // The picture's name is built from story and place, so place "Library" of story 3
            // becomes "S3_BG_Library".
            std::string name = "S" + std::to_string(n) + "_BG_" + entry.id;
            const PlaceSpec* spec = nullptr;
            // The last matching row would win here and the first one in drawPlace(), so the two
            // agree as long as a story names each id once.
            for (const PlaceSpec& p : placeSpecs())
                if (p.story == n && entry.id == p.id) spec = &p;
            // A place without a row is reported and skipped, and the loop goes on, so one run
            // lists all the gaps together.
            if (!spec) {
                missing.push_back(
                    name + ": story " + std::to_string(n) + "'s manifest names the place " + entry.id +
                    ", which the art code cannot draw (add it to the places of app/tools/BackgroundArt.cpp)");
                continue;
            }
            // The row is copied because the drawing function outlives this loop and keeps its own
            // copy; its text pointers refer to literals, which last.
            PlaceSpec p = *spec;
            const int story = n;  // clang 14 cannot capture a structured binding in a lambda
            std::function<void(Canvas&, TextPainter&)> draw;
            if (p.generic) {
                // The generic drawing is looked up now and not at each rendering. Its seed has 7
                // added, as in drawPlace(), so both ways give the same picture.
                PlaceDraw generic = nullptr;
                for (const Place& place : kPlaces)
                    if (std::string(place.name) == p.generic) generic = place.draw;
                draw = [n = story, p, generic](Canvas& c, TextPainter& text) {
                    Scene scene{n, StoryPalette::of(n), p.time, static_cast<uint32_t>(n) * 101u + 7u};
                    if (generic) generic(c, text, scene);
                };
            } else {
                // Same seed and same call as in drawPlace(), so a picture from the catalogue
                // equals one drawn directly.
                draw = [n = story, p](Canvas& c, TextPainter& text) {
                    uint32_t seed = static_cast<uint32_t>(n) * 101u;
                    for (const char* ch = p.id; *ch; ++ch) seed = seed * 31u + static_cast<uint32_t>(*ch);
                    drawSpec(c, text, p, Scene{n, StoryPalette::of(n), p.time, seed});
                };
            }
            // This range covers the same stories as packStories(); a further downloadable story
            // has to be added in both places, or its pictures would end up among the built-in
            // images.
            if (n >= 6 && n <= 11)
                catalog.addToPack(n, name, kWidth, kHeight, draw);
            else
                catalog.add(name, kWidth, kHeight, draw);
        }
}

}  // namespace art
