#include "app/tools/BackgroundArt.h"

#include <cmath>
#include <string>

#include "app/tools/ArtCatalog.h"
#include "app/tools/SeededRandom.h"
#include "app/tools/StoryPalette.h"

namespace art {

namespace {

using TimeOfDay = StoryPalette::TimeOfDay;

constexpr float W = BackgroundArt::kWidth;
constexpr float H = BackgroundArt::kHeight;

struct Scene {
    int story;
    StoryPalette palette;
    TimeOfDay time;
    uint32_t seed;
};

// Rain over the whole picture: thin slanted streaks and a darker, wet light.
void rain(Canvas& c, uint32_t seed) {
    c.paint(Shape::rect(0, 0, W, H), Color::hex(0x1B2440).withAlpha(0.18f));
    SeededRandom random(seed + 29);
    for (int i = 0; i < 260; ++i) {
        Point p{random.range(-100, W), random.range(-60, H)};
        float length = random.range(40, 90);
        c.paint(Shape::capsule(p, {p.x + length * 0.25f, p.y + length}, random.range(1.2f, 2.2f)),
                Color::hex(0xDCE8FF).withAlpha(random.range(0.25f, 0.5f)));
    }
}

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
Color windowLight(TimeOfDay t) { return t == TimeOfDay::Day ? Color::hex(0xBFE3F7) : Color::hex(0xFFD37A); }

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
            Shape cloud = Shape::circle(p, r)
                              .unite(Shape::circle({p.x + r * 1.1f, p.y + r * 0.2f}, r * 0.8f))
                              .unite(Shape::circle({p.x - r * 1.1f, p.y + r * 0.3f}, r * 0.7f))
                              .unite(Shape::roundRect(p.x - r * 1.7f, p.y, r * 3.5f, r * 0.9f, r * 0.45f));
            c.paint(cloud.intersect(box), colors::white.withAlpha(0.9f));
        }
    } else {
        for (int i = 0; i < 60; ++i) {
            Point p{area.x0 + random.range(0, w), area.y0 + random.range(0, h * 0.7f)};
            c.paint(Shape::circle(p, random.range(1.5f, 3.5f)).intersect(box),
                    colors::white.withAlpha(random.range(0.4f, 0.9f)));
        }
        Point moon{area.x0 + w * 0.75f, area.y0 + h * 0.2f};
        float r = std::min(w, h) * 0.08f;
        Color moonColor = s.time == TimeOfDay::Night ? Color::hex(0xF4F1DE) : Color::hex(0xFFE0B5);
        c.paint(Shape::circle(moon, r * 1.8f).intersect(box), moonColor.withAlpha(0.12f));
        c.paint(Shape::circle(moon, r).intersect(box), moonColor);
    }
}

void skyline(Canvas& c, const Scene& s, float base, float maxHeight, Color body, float litShare,
             Bounds clipTo) {
    Shape clip = Shape::rect(clipTo.x0, clipTo.y0, clipTo.x1 - clipTo.x0, clipTo.y1 - clipTo.y0);
    SeededRandom random(s.seed + 11);
    float x = clipTo.x0 - 20;
    while (x < clipTo.x1) {
        float w = random.range(70, 160), h = random.range(maxHeight * 0.4f, maxHeight);
        c.paint(Shape::rect(x, base - h, w, h).intersect(clip), body);
        for (float wy = base - h + 24; wy < base - 30; wy += 48)
            for (float wx = x + 14; wx + 18 < x + w - 8; wx += 34)
                if (random.range(0, 1) < litShare)
                    c.paint(Shape::rect(wx, wy, 16, 24).intersect(clip), windowLight(s.time).withAlpha(0.8f));
        x += w + random.range(2, 20);
    }
}

// A window of a room: the sky outside, a frame with crossbars and a sill.
void window(Canvas& c, const Scene& s, float x, float y, float w, float h, bool city) {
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
    for (float y = top; y < H; y += tile)
        for (float x = (static_cast<int>((y - top) / tile) % 2) * tile; x < W; x += tile * 2)
            c.paint(Shape::rect(x, y, tile, tile), b);
}

void woodFloor(Canvas& c, float top, Color wood) {
    c.paint(Shape::rect(0, top, W, H - top), Paint::vertical(top, wood, H, wood.darker(0.15f)));
    SeededRandom random(17);
    for (float y = top + 60; y < H; y += 60) {
        c.paint(Shape::rect(0, y, W, 4), wood.darker(0.25f));
        for (float x = random.range(0, 300); x < W; x += random.range(280, 420))
            c.paint(Shape::rect(x, y - 60, 4, 60), wood.darker(0.2f));
    }
}

void pendantLamp(Canvas& c, const Scene& s, float x, float length) {
    c.paint(Shape::rect(x - 2, 0, 4, length), Color::hex(0x333333));
    Shape shade = Shape::circle({x, length + 46}, 60).intersect(Shape::rect(x - 70, length, 140, 46));
    c.paint(Shape::circle({x, length + 70}, 110),
            Color::hex(0xFFE9A8).withAlpha(s.time == TimeOfDay::Day ? 0.12f : 0.25f));
    c.paint(shade, s.palette.accent);
    c.paint(Shape::ellipse({x, length + 48}, 20, 8), Color::hex(0xFFF6D5));
}

void tree(Canvas& c, float x, float base, float size, Color leaves) {
    c.paint(Shape::roundRect(x - size * 0.09f, base - size * 1.3f, size * 0.18f, size * 1.3f, size * 0.05f),
            Color::hex(0x7A5230));
    Shape crown = Shape::circle({x, base - size * 1.55f}, size * 0.6f)
                      .unite(Shape::circle({x - size * 0.5f, base - size * 1.25f}, size * 0.45f))
                      .unite(Shape::circle({x + size * 0.5f, base - size * 1.25f}, size * 0.45f))
                      .unite(Shape::circle({x, base - size * 1.05f}, size * 0.45f));
    c.paint(crown.grown(4), leaves.darker(0.3f));
    c.paint(crown, leaves);
    c.paint(Shape::circle({x - size * 0.2f, base - size * 1.75f}, size * 0.22f), leaves.lighter(0.2f));
}

void streetLamp(Canvas& c, const Scene& s, float x, float base, float height) {
    c.paint(Shape::roundRect(x - 9, base - height, 18, height, 6), Color::hex(0x2F3640));
    c.paint(Shape::roundRect(x - 30, base - 30, 60, 30, 8), Color::hex(0x2F3640));
    if (s.time != TimeOfDay::Day)
        c.paint(Shape::circle({x, base - height - 30}, 130), Color::hex(0xFFE9A8).withAlpha(0.22f));
    c.paint(Shape::roundRect(x - 34, base - height - 60, 68, 60, 14), Color::hex(0x2F3640));
    c.paint(Shape::roundRect(x - 24, base - height - 50, 48, 40, 8),
            s.time == TimeOfDay::Day ? Color::hex(0xE8EEF2) : Color::hex(0xFFE9A8));
}

void label(Canvas& c, TextPainter& text, const std::string& name) {
    TextStyle style{30, true};
    int w = text.width(name, style) + 36;
    c.paint(Shape::roundRect(28, 28, static_cast<float>(w), 50, 25), colors::black.withAlpha(0.35f));
    text.drawLine(c, name, style, {46, 36}, TextPainter::Align::Left, colors::white.withAlpha(0.9f));
}

// ------------------------------------------------------------------ the five places

void cafe(Canvas& c, TextPainter& text, const Scene& s) {
    Color wall = Color::hex(0xF3E1C7).mix(s.palette.accent, 0.08f);
    c.fill(wall);
    for (float x = 0; x < W; x += 90) c.paint(Shape::rect(x, 0, 36, 1380), wall.darker(0.05f));
    window(c, s, 640, 250, 360, 700, true);
    // The menu board and the shelves.
    c.paint(Shape::roundRect(70, 150, 460, 300, 14), Color::hex(0x8B5E3C));
    c.paint(Shape::roundRect(86, 166, 428, 268, 8), Color::hex(0x2F4F3E));
    text.drawLine(c, "MENU", {56, true}, {300, 186}, TextPainter::Align::Centre,
                  colors::white.withAlpha(0.9f));
    for (int i = 0; i < 4; ++i)
        c.paint(Shape::roundRect(130, 270.0f + i * 40.0f, 340 - i * 40.0f, 8, 4),
                colors::white.withAlpha(0.6f));
    SeededRandom random(s.seed);
    for (float y : {620.0f, 820.0f}) {
        c.paint(Shape::rect(60, y, 500, 18), Color::hex(0x8B5E3C));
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
    c.paint(Shape::rect(0, 1130, 640, 300).subtract(Shape::rect(20, 1160, 600, 250)), Color::hex(0x5A361E));
    c.paint(Shape::rect(0, 1100, 660, 40), Color::hex(0xA8774F));
    c.paint(Shape::roundRect(110, 920, 220, 180, 16), Color::hex(0xB0B7BF));
    c.paint(Shape::roundRect(130, 950, 180, 60, 10), Color::hex(0x2F3640));
    c.paint(Shape::rect(170, 1010, 16, 50).unite(Shape::rect(250, 1010, 16, 50)), Color::hex(0x2F3640));
    for (float x : {400.0f, 480.0f, 560.0f}) {
        c.paint(Shape::roundRect(x, 1050, 50, 50, 10), colors::white);
        c.paint(Shape::ring({x + 54, 1072}, 12, 6).subtract(Shape::rect(x, 1040, 50, 70)), colors::white);
    }
    Color wood = Color::hex(0x8B5E3C);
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
    c.paint(Shape::ellipse({822, 1470}, 210, 36).subtract(Shape::ellipse({822, 1462}, 206, 30)),
            Color::hex(0xC9C1B6));
    c.paint(Shape::roundRect(760, 1410, 46, 46, 10), s.palette.accent);
}

void street(Canvas& c, TextPainter&, const Scene& s) {
    sky(c, s, {0, 0, W, 1250});
    skyline(c, s, 1250, 700, skyTop(s.time).mix(skyBottom(s.time), 0.5f).darker(0.25f), 0.2f,
            {0, 0, W, 1250});
    // The row of shops in front.
    const Color fronts[] = {Color::hex(0xE9B384), Color::hex(0xC5D5E4), Color::hex(0xF2D0A9),
                            s.palette.accent.lighter(0.45f)};
    float x = 0;
    for (int i = 0; i < 4; ++i) {
        float w = 270, top = 620.0f + static_cast<float>((i * 73) % 140);
        Color front = fronts[i];
        c.paint(Shape::rect(x, top, w, 1400 - top), front);
        c.paint(Shape::rect(x, top, w, 26), front.darker(0.2f));
        for (float wy = top + 70; wy < 1020; wy += 150)
            for (float wx = x + 40; wx < x + w - 60; wx += 110) {
                c.paint(Shape::rect(wx - 8, wy - 8, 86, 116), front.darker(0.15f));
                c.paint(Shape::rect(wx, wy, 70, 100), windowLight(s.time));
            }
        // Awning and shop window.
        Color awning = i % 2 == 0 ? s.palette.accent : Color::hex(0x2A9D8F);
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
    c.paint(Shape::roundRect(150, 1130, 780, 240, 40), sofa.darker(0.1f));
    c.paint(Shape::roundRect(170, 1300, 740, 150, 30), sofa);
    c.paint(Shape::roundRect(110, 1250, 110, 230, 40).unite(Shape::roundRect(860, 1250, 110, 230, 40)),
            sofa.darker(0.18f));
    c.paint(Shape::rect(170, 1450, 20, 50).unite(Shape::rect(890, 1450, 20, 50)), Color::hex(0x3B2A1E));
    c.paint(Shape::roundRect(260, 1200, 150, 130, 30), s.palette.accent.lighter(0.3f));
    c.paint(Shape::roundRect(670, 1200, 150, 130, 30), Color::hex(0xFFF3B0));
    // A plant and a floor lamp.
    c.paint(Shape::polygon({{30, 1480}, {130, 1480}, {115, 1600}, {45, 1600}}), Color::hex(0xD17A45));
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
        float px = 110.0f + (i % 3) * 145.0f + random.range(-10, 10),
              py = 290.0f + (i / 3) * 160.0f + random.range(-8, 8);
        c.paint(Shape::rect(px, py, 120, 130), papers[i % 4]);
        for (int l = 0; l < 4; ++l)
            c.paint(Shape::rect(px + 14, py + 30 + l * 22.0f, 90, 6), Color::grey(0.7f));
        c.paint(Shape::circle({px + 60, py + 8}, 8), Color::hex(0xE63946));
    }
    // Lockers.
    Color locker = s.palette.accent.mix(Color::hex(0x3A86FF), 0.6f);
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
    text.drawLine(c, "CLASS " + std::to_string(s.story) + "B", {36, true}, {850, 294},
                  TextPainter::Align::Centre, Color::hex(0x3C1A5B));
    c.paint(Shape::circle({900, 140}, 70), Color::hex(0x333333));
    c.paint(Shape::circle({900, 140}, 60), colors::white);
    c.paint(Shape::capsule({900, 140}, {900, 100}, 4).unite(Shape::capsule({900, 140}, {930, 150}, 4)),
            Color::hex(0x333333));
    // Floor.
    c.paint(Shape::rect(0, 1400, W, H - 1400),
            Paint::vertical(1400, Color::hex(0xD9D4C7), H, Color::hex(0xB8B1A0)));
    for (float y = 1460; y < H; y += 90) c.paint(Shape::rect(0, y, W, 4), Color::hex(0xA8A08E));
    c.paint(Shape::ellipse({540, 1650}, 380, 60), colors::white.withAlpha(0.25f));
}

void park(Canvas& c, TextPainter&, const Scene& s) {
    sky(c, s, {0, 0, W, 1200});
    Color grass = s.time == TimeOfDay::Day    ? Color::hex(0x7CC35A)
                  : s.time == TimeOfDay::Dusk ? Color::hex(0x5E8C4A)
                                              : Color::hex(0x2F5A3A);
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
        if (p.x > 360 && p.x < 780) continue;
        c.paint(Shape::circle(p, random.range(5, 9)), flowers[i % 4]);
    }
    streetLamp(c, s, 1000, 1880, 600);
}

using PlaceDraw = void (*)(Canvas&, TextPainter&, const Scene&);

struct Place {
    const char* name;
    PlaceDraw draw;
};

const Place kPlaces[] = {
    {"Cafe", cafe}, {"Street", street}, {"Home", home}, {"School", school}, {"Park", park}};

}  // namespace

const std::vector<int>& BackgroundArt::stories() {
    static const std::vector<int> list{1, 2, 3, 4, 5, 12, 13, 14};
    return list;
}

const std::vector<std::string>& BackgroundArt::places() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> names;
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
const PackLight kPackLights[] = {{7, "Street", TimeOfDay::Night, true}};
}  // namespace

void BackgroundArt::addTo(ArtCatalog& catalog) {
    auto drawing = [](int n, PlaceDraw draw, const std::string& name, TimeOfDay time, bool wet) {
        return [n, draw, name, time, wet](Canvas& c, TextPainter& text) {
            Scene scene{n, StoryPalette::of(n), time, static_cast<uint32_t>(n) * 101u};
            draw(c, text, scene);
            if (wet) rain(c, scene.seed);
            label(c, text, name);
        };
    };
    for (int n : stories())
        for (const Place& place : kPlaces)
            catalog.add("S" + std::to_string(n) + "_BG_" + place.name, kWidth, kHeight,
                        drawing(n, place.draw, place.name, StoryPalette::of(n).time, false));
    // The downloadable stories' backgrounds ship in their background packs.
    for (int n : packStories())
        for (const Place& place : kPlaces)
            for (const std::string& wanted : packPlaces()) {
                if (wanted != place.name) continue;
                TimeOfDay time = StoryPalette::of(n).time;
                bool wet = false;
                for (const PackLight& light : kPackLights)
                    if (light.story == n && wanted == light.place) time = light.time, wet = light.rain;
                catalog.addToPack(n, "S" + std::to_string(n) + "_BG_" + place.name, kWidth, kHeight,
                                  drawing(n, place.draw, place.name, time, wet));
            }
}

}  // namespace art
