/*
 * Paints the interface's pictures from geometric shapes: icons, buttons, the panel, full-screen
 * backgrounds, the garland and the logo. addTo() gives the catalogue a name, a pixel size and a
 * draw function for each picture. A draw function works from back to front, since later paint
 * covers earlier paint; many icons lay down a badge() and put a glyph() on it, built by shape
 * helpers such as gear() or speaker(). Scattered details come from SeededRandom with fixed seeds,
 * so adding or moving a random draw changes everything drawn after it in that sequence.
 */
#include "app/tools/UiArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Path.h"
#include "app/tools/SeededRandom.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kIcon = static_cast<float>(UiArt::kIconSize);
// The icons mix kMid with literal coordinates centred on 64, so the two agree only while kIconSize
// is 128.
const Point kMid{kIcon / 2, kIcon / 2};

// The interface colours.
const Color kPink = Color::hex(0xE84A8A);
const Color kPinkLight = Color::hex(0xFF7EB3);
const Color kPinkDark = Color::hex(0xA3185A);
const Color kPurple = Color::hex(0x7B2CBF);
const Color kPurpleLight = Color::hex(0x9D4EDD);
const Color kPurpleDark = Color::hex(0x3C1A5B);
const Color kGold = Color::hex(0xFFC43D);
const Color kGoldLight = Color::hex(0xFFE08A);
const Color kGoldDark = Color::hex(0xC98A00);
const Color kCream = Color::hex(0xFFF8F0);
const Color kShadow = colors::black.withAlpha(0.25f);

// Turns the four corner offsets around c by angle, in radians; as y grows downwards, a positive
// angle turns clockwise on the picture. With w 10, h 4 and a quarter turn, the corner offset (5,
// 2) becomes (-2, 5).
Shape rotatedRect(Point c, float w, float h, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<Point> pts;
    for (auto [dx, dy] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        pts.push_back({c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs});
    return Shape::polygon(pts);
}

// A round button face: drop shadow, a gradient disc, a rim and a soft highlight.
void badge(Canvas& canvas, Color top, Color bottom) {
    // The shadow sits 4 pixels lower and ends at y 126, just inside a 128-pixel icon; a larger
    // radius or offset would be cut off at the edge.
    canvas.paint(Shape::circle({kMid.x, kMid.y + 4}, 58), kShadow);
    canvas.paint(Shape::circle(kMid, 58), Paint::vertical(6, top, 122, bottom));
    canvas.paint(Shape::ring(kMid, 55, 5), colors::white.withAlpha(0.35f));
    canvas.paint(Shape::ellipse({kMid.x, 34}, 36, 16), colors::white.withAlpha(0.18f));
}

// Paints the shape twice: a faint black copy 3 pixels lower, then the shape itself. It takes one
// flat colour, so a glyph with a gradient has to draw its own shadow, as achievementsIcon() does.
void glyph(Canvas& canvas, const Shape& shape, Color color = colors::white) {
    canvas.paint(shape.translated({0, 3}), colors::black.withAlpha(0.2f));
    canvas.paint(shape, color);
}

// The shaft starts at x 56, inside the head whose back edge is at 62, so the union has no gap
// between them.
Shape arrowLeft() {
    Shape head = Shape::polygon({{30, 64}, {62, 36}, {62, 92}});
    return head.grown(3).unite(Shape::capsule({56, 64}, {94, 64}, 10));
}

// Eight teeth stand 45 degrees apart, turned by the same angle as their position so that they
// point outwards. A tooth is centred at 0.8 r and 0.42 r long, so it runs from 0.59 r to 1.01 r
// before growing: its root lies inside the 0.72 r disc and joins it without a gap. The hole is cut
// last, after all the teeth are united. With r 38 the teeth end about 40 pixels from c.
Shape gear(Point c, float r) {
    Shape g = Shape::circle(c, r * 0.72f);
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4;
        Point at{c.x + std::cos(a) * r * 0.8f, c.y + std::sin(a) * r * 0.8f};
        g = g.unite(rotatedRect(at, r * 0.42f, r * 0.36f, a).grown(2));
    }
    return g.subtract(Shape::circle(c, r * 0.3f));
}

Shape speaker() {
    return Shape::roundRect(26, 50, 18, 28, 4)
        .unite(Shape::polygon({{40, 52}, {62, 34}, {62, 94}, {40, 76}}).grown(1));
}

// Two rings around the speaker's mouth are cut by a triangle with its tip at their common centre.
// What remains is two arcs opening to the right, about 40 degrees up and down from the horizontal.
Shape soundWaves() {
    Shape right = Shape::polygon({{60, 64}, {120, 14}, {120, 114}});
    return Shape::ring({60, 64}, 16, 7).unite(Shape::ring({60, 64}, 31, 7)).intersect(right);
}

// half is the reach from c along x and along y, not the length of an arm: a half of 12 at x 88
// puts the arm ends at x 76 and 100, before the thickness is added.
Shape cross(Point c, float half, float thickness) {
    return Shape::capsule({c.x - half, c.y - half}, {c.x + half, c.y + half}, thickness)
        .unite(Shape::capsule({c.x - half, c.y + half}, {c.x + half, c.y - half}, thickness));
}

// The handles are rings centred on the cup's side lines, x 40 and x 88. Cutting them to the strips
// outside those lines keeps only their outer halves. Stem, foot and base overlap by 2 pixels (the
// stem ends at y 90, the foot starts at 88), so no seam shows between them.
Shape trophy() {
    Path cup({40, 34});
    cup.lineTo({88, 34}).curveTo({88, 62}, {78, 76}, {64, 78}).curveTo({50, 76}, {40, 62}, {40, 34});
    Shape handles = Shape::ring({40, 48}, 11, 6).unite(Shape::ring({88, 48}, 11, 6));
    Shape keepOuter = Shape::rect(0, 0, 40, 128).unite(Shape::rect(88, 0, 40, 128));
    return cup.shape()
        .unite(handles.intersect(keepOuter))
        .unite(Shape::rect(59, 76, 10, 14))
        .unite(Shape::roundRect(46, 88, 36, 10, 4))
        .unite(Shape::roundRect(40, 96, 48, 8, 3));
}

// ------------------------------------------------------------------ icons

void coinIcon(Canvas& c, TextPainter&) {
    c.paint(Shape::circle({64, 68}, 56), kShadow);
    c.paint(Shape::circle(kMid, 56), Paint::vertical(8, kGoldLight, 120, kGoldDark));
    c.paint(Shape::ring(kMid, 46, 6), kGoldDark.withAlpha(0.55f));
    // A darker copy 3 pixels lower makes the star look raised from the coin.
    Shape star = Shape::star({64, 66}, 30, 13, 5);
    c.paint(star.translated({0, 3}), kGoldDark.withAlpha(0.8f));
    c.paint(star, kGoldLight.lighter(0.3f));
    c.paint(Shape::ellipse({44, 38}, 14, 8), colors::white.withAlpha(0.45f));
}

void moveIcon(Canvas& c, TextPainter&) {
    // A ticket: moves open chapters.
    Shape ticket = Shape::roundRect(10, 30, 108, 68, 12)
                       .subtract(Shape::circle({10, 64}, 12))
                       .subtract(Shape::circle({118, 64}, 12));
    c.paint(ticket.translated({0, 4}), kShadow);
    c.paint(ticket, Paint::vertical(30, Color::hex(0x6EC6FF), 98, Color::hex(0x2F6FDB)));
    // Five dots from y 40 to y 88, 12 apart, make the tear line between the star and the stub.
    for (int i = 0; i < 5; ++i)
        c.paint(Shape::circle({86, 40.0f + i * 12.0f}, 2.5f), colors::white.withAlpha(0.7f));
    glyph(c, Shape::star({50, 66}, 22, 10, 5));
}

void hintIcon(Canvas& c, TextPainter&) {
    // The angles run from pi to 2 pi in steps of 30 degrees. With y downwards that is the upper
    // half circle: i 0 points left, i 3 straight up and i 6 right, so no ray falls on the bulb's
    // base.
    for (int i = 0; i < 7; ++i) {
        float a = kPi + static_cast<float>(i) * kPi / 6;
        c.paint(Shape::capsule({64 + std::cos(a) * 46, 54 + std::sin(a) * 46},
                               {64 + std::cos(a) * 56, 54 + std::sin(a) * 56}, 3),
                kGold);
    }
    Shape bulb = Shape::circle({64, 54}, 32).unite(Shape::polygon({{44, 72}, {84, 72}, {76, 92}, {52, 92}}));
    c.paint(bulb.translated({0, 3}), kShadow);
    c.paint(bulb, Paint::radial({56, 44}, 44, kGoldLight.lighter(0.4f), kGold));
    c.paint(Shape::roundRect(50, 92, 28, 8, 3), Color::hex(0x8E8E9A));
    c.paint(Shape::roundRect(52, 102, 24, 8, 3), Color::hex(0x6E6E7A));
    c.paint(Shape::ellipse({52, 42}, 9, 12), colors::white.withAlpha(0.6f));
}

void lockBadge(Canvas& c, TextPainter&) {
    // The ring is cut at its centre line, y 50, which leaves the upper arch. The capsules carry
    // its ends, at x 40 and 88 (64 minus and plus the radius 24), down to y 62. That is past the
    // body's top at 58, and the body, painted later, hides where they end.
    Shape shackle = Shape::ring({64, 50}, 24, 10)
                        .intersect(Shape::rect(0, 0, 128, 50))
                        .unite(Shape::capsule({40, 50}, {40, 62}, 5))
                        .unite(Shape::capsule({88, 50}, {88, 62}, 5));
    c.paint(shackle, Paint::vertical(20, Color::hex(0xD8D8E0), 64, Color::hex(0x8A8A98)));
    Shape keyhole =
        Shape::circle({64, 82}, 8).unite(Shape::polygon({{60, 84}, {68, 84}, {71, 102}, {57, 102}}));
    Shape body = Shape::roundRect(28, 58, 72, 56, 12);
    c.paint(body.translated({0, 4}), kShadow);
    // The keyhole is cut out of the body before it is filled with a translucent purple; otherwise
    // the gold would shine through and tint it.
    c.paint(body.subtract(keyhole), Paint::vertical(58, kGoldLight, 114, kGoldDark));
    c.paint(keyhole, kPurpleDark.withAlpha(0.85f));
}

void downloadBadge(Canvas& c, TextPainter&) {
    badge(c, Color::hex(0x4CC9F0), Color::hex(0x3A56D4));
    // The shaft reaches y 66 while the head starts at 62, so they join; the separate bar below is
    // the tray the arrow points to.
    glyph(c, Shape::capsule({64, 32}, {64, 66}, 8)
                 .unite(Shape::polygon({{40, 62}, {88, 62}, {64, 88}}).grown(2))
                 .unite(Shape::capsule({38, 96}, {90, 96}, 5)));
}

void queuedBadge(Canvas& c, TextPainter&) {
    badge(c, Color::hex(0xFFB347), Color::hex(0xE07A00));
    // A clock face: the hands run from the centre to the top and to the lower right, about 22 and
    // 18 pixels long.
    glyph(c, Shape::ring(kMid, 32, 8)
                 .unite(Shape::capsule(kMid, {64, 42}, 5))
                 .unite(Shape::capsule(kMid, {80, 72}, 5)));
}

void downloadedBadge(Canvas& c, TextPainter&) {
    badge(c, Color::hex(0x6BD968), Color::hex(0x22963A));
    glyph(c, Shape::polyline({{38, 66}, {56, 84}, {92, 46}}, 8));
}

void progressRing(Canvas& c, TextPainter&) {
    // This picture is 256 pixels wide, so the centre is 128 and not kMid. The light ring has the
    // same centre, radius and width as the one in progressRingFill(), so the fill covers the track
    // exactly when both are drawn in the same place; change them together.
    c.paint(Shape::ring({128, 128}, 104, 28), colors::black.withAlpha(0.25f));
    c.paint(Shape::ring({128, 128}, 104, 20), colors::white.withAlpha(0.55f));
}

void progressRingFill(Canvas& c, TextPainter&) {
    // The gradient runs between the corners 24 and 232, which are 128 minus and plus the radius
    // 104, so the full colour change falls on the ring.
    c.paint(Shape::ring({128, 128}, 104, 20), Paint::linear({24, 24}, kPinkLight, {232, 232}, kPurple));
    c.paint(Shape::ring({128, 128}, 110, 3), colors::white.withAlpha(0.4f));
}

void heartIcon(Canvas& c, TextPainter&) {
    Shape heart = Shape::heart({64, 66}, 108);
    c.paint(heart.translated({0, 4}), kShadow);
    c.paint(heart, Paint::vertical(20, Color::hex(0xFF6B8B), 116, Color::hex(0xD0103A)));
    c.paint(Shape::ellipse({40, 46}, 12, 8), colors::white.withAlpha(0.55f));
}

void backArrow(Canvas& c, TextPainter&) {
    badge(c, kPurpleLight, kPurple);
    glyph(c, arrowLeft());
}

void pauseIcon(Canvas& c, TextPainter&) {
    badge(c, kPurpleLight, kPurple);
    // The bars span x 42 to 58 and 70 to 86, mirrored around the centre at 64.
    glyph(c, Shape::roundRect(42, 36, 16, 56, 5).unite(Shape::roundRect(70, 36, 16, 56, 5)));
}

void settingsIcon(Canvas& c, TextPainter&) {
    badge(c, kPurpleLight, kPurple);
    glyph(c, gear(kMid, 38));
}

void soundOn(Canvas& c, TextPainter&) {
    badge(c, kPurpleLight, kPurple);
    // soundOff() uses the same speaker(), so the speaker does not jump when one picture replaces
    // the other.
    glyph(c, speaker().unite(soundWaves()));
}

void soundOff(Canvas& c, TextPainter&) {
    badge(c, Color::hex(0xA8A8B8), Color::hex(0x6A6A7A));
    // The cross takes the place of the sound waves, and the grey badge marks the state as off.
    glyph(c, speaker().unite(cross({88, 64}, 12, 5)));
}

void storeIcon(Canvas& c, TextPainter&) {
    // A shopping cart.
    badge(c, kPinkLight, kPink);
    Shape basket = Shape::polygon({{36, 44}, {98, 44}, {90, 76}, {44, 76}}).grown(3);
    // One bent line forms the push bar, the slanted back and the rail under the basket, so it must
    // be united with the basket to read as one cart.
    Shape handle = Shape::polyline({{22, 34}, {32, 34}, {44, 82}, {92, 82}}, 5);
    Shape wheels = Shape::circle({50, 96}, 8).unite(Shape::circle({86, 96}, 8));
    glyph(c, basket.unite(handle).unite(wheels));
    // The slats are painted after the glyph in the badge's lower colour, so they look like gaps in
    // the white basket.
    c.paint(Shape::capsule({54, 54}, {80, 54}, 3).unite(Shape::capsule({56, 66}, {80, 66}, 3)), kPink);
}

void videoIcon(Canvas& c, TextPainter&) {
    badge(c, kPinkLight, kPink);
    glyph(c, Shape::roundRect(26, 42, 56, 44, 10)
                 .unite(Shape::polygon({{80, 64}, {104, 44}, {104, 84}}).grown(2)));
    // Like the cart's slats, this play mark takes the badge colour to look cut out of the white
    // camera.
    c.paint(Shape::polygon({{46, 52}, {64, 64}, {46, 76}}), kPink);
}

void achievementsIcon(Canvas& c, TextPainter&) {
    badge(c, kPurpleLight, kPurple);
    Shape t = trophy();
    c.paint(t.translated({0, 3}), colors::black.withAlpha(0.2f));
    // The gradient stops are the trophy's own top, 34, and bottom, 104, so it shows the full range
    // of gold.
    c.paint(t, Paint::vertical(34, kGoldLight, 104, kGoldDark));
    c.paint(Shape::star({64, 52}, 10, 4.5f, 5), colors::white.withAlpha(0.9f));
}

void closeIcon(Canvas& c, TextPainter&) {
    badge(c, Color::hex(0xFF6B8B), Color::hex(0xD0103A));
    glyph(c, cross(kMid, 22, 8));
}

void selectionOutline(Canvas& c, TextPainter&) {
    // The middle stays empty so that the selected item can be seen through it. The pink lines lie
    // at radius 64 and 76, which is 70 minus and plus half the white ring's width of 12.
    c.paint(Shape::ring({80, 80}, 70, 12), colors::white);
    c.paint(Shape::ring({80, 80}, 76, 3), kPink);
    c.paint(Shape::ring({80, 80}, 64, 3), kPink);
}

void colorSwatch(Canvas& c, TextPainter&) {
    // Drawn white so that the panel's colour tints it; a grey rim keeps light colours visible.
    c.paint(Shape::circle({64, 66}, 54), colors::black.withAlpha(0.2f));
    c.paint(Shape::circle(kMid, 54), colors::white);
    c.paint(Shape::ring(kMid, 52, 4), Color::grey(0.82f));
    c.paint(Shape::ellipse({48, 44}, 14, 9), Color::grey(0.94f));
}

// ------------------------------------------------------------------ buttons and panel

void button(Canvas& c, bool primary) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // A corner radius of half the height makes the ends fully round. The pill stops 14 pixels
    // above the canvas's bottom to leave room for the copy 10 pixels lower that forms the button's
    // thick edge: at a height of 140 the pill ends at 126 and the copy at 136.
    Shape pill = Shape::roundRect(6, 4, w - 12, h - 18, (h - 18) / 2);
    if (primary) {
        c.paint(pill.translated({0, 10}), kPinkDark);
        c.paint(pill, Paint::vertical(4, kPinkLight, h - 14, kPink));
        c.paint(Shape::roundRect(26, 12, w - 52, (h - 18) * 0.38f, (h - 18) * 0.19f),
                colors::white.withAlpha(0.25f));
    } else {
        c.paint(pill.translated({0, 10}), kPurpleDark.withAlpha(0.55f));
        c.paint(pill, Paint::vertical(4, colors::white, h - 14, Color::hex(0xF1E6FA)));
        // Removing a copy shrunk by 7 pixels leaves a rim that lies inside the pill, so the
        // secondary button keeps the primary one's size.
        c.paint(pill.subtract(pill.grown(-7)), kPurple);
    }
}

void panelBackground(Canvas& c, TextPainter&) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The panel ends 28 pixels above the canvas's bottom, the same h - 28 where its gradient
    // stops, and its shadow, 14 lower, still fits.
    Shape panel = Shape::roundRect(16, 12, w - 32, h - 40, 56);
    c.paint(panel.translated({0, 14}), kShadow);
    c.paint(panel, Paint::vertical(12, kCream, h - 28, Color::hex(0xFCE4EF)));
    c.paint(panel.subtract(panel.grown(-10)), kPink);
    // The inner frame starts 26 pixels in, clear of the 10-pixel border, and is itself only 3
    // pixels wide.
    Shape inner = panel.grown(-26);
    c.paint(inner.subtract(inner.grown(-3)), kPink.withAlpha(0.35f));
    for (Point p : {Point{90, 86}, Point{w - 90, 86}, Point{90, h - 112}, Point{w - 90, h - 112}})
        c.paint(Shape::star(p, 20, 8, 4), kPink.withAlpha(0.5f));
}

// ------------------------------------------------------------------ large pictures

void stars(Canvas& c, uint32_t seed, int count, float maxY, float alpha) {
    // The sky is the same for the same seed, canvas width and arguments.
    SeededRandom random(seed);
    for (int i = 0; i < count; ++i) {
        Point p{random.range(0, static_cast<float>(c.width())), random.range(0, maxY)};
        float r = random.range(1.5f, 4.5f);
        // A 0 makes a four-pointed sparkle at full alpha, three times as large as a dot of that
        // radius. Only dots draw another random number, for their brightness, so the two branches
        // use up the sequence differently.
        if (random.below(6) == 0)
            c.paint(Shape::star(p, r * 3, r, 4), colors::white.withAlpha(alpha));
        else
            c.paint(Shape::circle(p, r), colors::white.withAlpha(alpha * random.range(0.4f, 1.0f)));
    }
}

// Lines up towers from just left of the canvas until x passes its right edge. Their rectangles
// reach 400 pixels below base, so the caller has to paint the ground over them afterwards,
// starting at the same base.
void skyline(Canvas& c, float base, Color body, Color window, uint32_t seed) {
    SeededRandom random(seed);
    float x = -20;
    while (x < static_cast<float>(c.width())) {
        float w = random.range(90, 190), h = random.range(180, 520);
        c.paint(Shape::rect(x, base - h, w, h + 400), body);
        // Windows stand in a grid 40 by 56 pixels apart. The inner condition keeps a 20-pixel
        // window more than 12 pixels from the right wall: a tower 100 wide has columns at 18 and
        // 58 but none at 98. When below(3) gives 0 the window stays dark.
        for (float wy = base - h + 30; wy < base - 30; wy += 56)
            for (float wx = x + 18; wx + 22 < x + w - 10; wx += 40)
                if (random.below(3) > 0) c.paint(Shape::rect(wx, wy, 20, 30), window);
        x += w + random.range(4, 24);
    }
}

void introBackground(Canvas& c, TextPainter&) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(Paint::vertical(0, Color::hex(0x1B1340), h * 0.55f, Color::hex(0x6A2C70)));
    // A vertical paint takes two colours, so the three-colour sky needs two pieces. The second
    // starts at the height and with the colour where the first one ends, which hides the seam.
    c.paint(Shape::rect(0, h * 0.55f, w, h * 0.45f),
            Paint::vertical(h * 0.55f, Color::hex(0x6A2C70), h * 0.8f, Color::hex(0xF08A5D)));
    stars(c, 11, 140, h * 0.5f, 0.85f);
    // The moon is a faint halo, a disc and two craters. It comes after the stars, so the disc
    // covers those behind it.
    c.paint(Shape::circle({w * 0.74f, h * 0.2f}, 170), Color::hex(0xFFE8D6).withAlpha(0.12f));
    c.paint(Shape::circle({w * 0.74f, h * 0.2f}, 110), Color::hex(0xFFF1E0));
    c.paint(Shape::circle({w * 0.70f, h * 0.19f}, 20), Color::hex(0xF1DDC8));
    c.paint(Shape::circle({w * 0.78f, h * 0.23f}, 14), Color::hex(0xF1DDC8));
    skyline(c, h * 0.86f, Color::hex(0x2B1B4A), Color::hex(0xFFD37A).withAlpha(0.85f), 5);
    // The ground begins at the skyline's base, 0.86 h, and hides the feet of the towers.
    c.paint(Shape::rect(0, h * 0.86f, w, h * 0.14f),
            Paint::vertical(h * 0.86f, Color::hex(0x24163F), h, Color::hex(0x140B26)));
}

void loadingBackground(Canvas& c, TextPainter&) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(Paint::vertical(0, Color::hex(0x5A189A), h, Color::hex(0xE84A8A)));
    // Slanted light bands, 160 wide, shift 800 pixels to the right from bottom to top. The first
    // starts at x -400, outside the canvas, so that it enters through the left edge and arrives at
    // x 400 at the top.
    for (int i = 0; i < 6; ++i) {
        float x = -400.0f + static_cast<float>(i) * 330.0f;
        c.paint(Shape::polygon({{x, h}, {x + 160, h}, {x + 960, 0}, {x + 800, 0}}),
                colors::white.withAlpha(0.05f));
    }
    SeededRandom random(23);
    for (int i = 0; i < 26; ++i) {
        Point p{random.range(0, w), random.range(0, h)};
        float s = random.range(16, 46);
        // Every third figure is a heart. Only the star branch draws one more random number, so
        // changing this pattern moves all the figures after it.
        if (i % 3 == 0)
            c.paint(Shape::heart(p, s * 1.6f), colors::white.withAlpha(0.12f));
        else
            c.paint(Shape::star(p, s, s * 0.42f, 5, random.range(0, 1)), colors::white.withAlpha(0.12f));
    }
    c.paint(Shape::circle({w / 2, h * 0.42f}, 300), colors::white.withAlpha(0.06f));
}

void christmasBackground(Canvas& c, TextPainter&) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(Paint::vertical(0, Color::hex(0x0B1D51), h, Color::hex(0x3A6EA5)));
    stars(c, 31, 90, h * 0.6f, 0.8f);
    SeededRandom random(37);
    for (int i = 0; i < 10; ++i) {
        float x = random.range(-40, w), base = h * random.range(0.72f, 0.8f), s = random.range(60, 120);
        c.paint(Shape::rect(x - s * 0.08f, base, s * 0.16f, s * 0.5f), Color::hex(0x4A2C1A));
        for (int k = 0; k < 3; ++k) {
            float top = base - s * (1.4f - 0.35f * k) - s * 0.4f;
            c.paint(Shape::polygon({{x, top},
                                    {x + s * (0.55f + 0.12f * k), base - s * 0.35f * k},
                                    {x - s * (0.55f + 0.12f * k), base - s * 0.35f * k}}),
                    Color::hex(0x1B5E3A).lighter(0.08f * k));
        }
    }
    // The snow is painted after the trees and covers whatever of the trunks reaches into it; the
    // flakes come last, over trees and snow alike.
    c.paint(Shape::ellipse({w * 0.25f, h * 0.95f}, w * 0.7f, h * 0.16f), Color::hex(0xEAF4FF));
    c.paint(Shape::ellipse({w * 0.85f, h * 0.98f}, w * 0.6f, h * 0.14f), colors::white);
    for (int i = 0; i < 120; ++i)
        c.paint(Shape::circle({random.range(0, w), random.range(0, h)}, random.range(2, 7)),
                colors::white.withAlpha(random.range(0.4f, 0.9f)));
}

void christmasDecoration(Canvas& c, TextPainter&) {
    const float w = static_cast<float>(c.width());
    const Color baubles[] = {Color::hex(0xE63946), kGold, Color::hex(0x4CC9F0), Color::hex(0xE84A8A)};
    std::vector<Point> garland;
    // Samples three equal swags at 61 points. phase runs from 0 to 1 within a third of the width,
    // and the half sine wave lets the line hang from y 40 to y 130. At width 1080, i 10 gives x
    // 180, phase 0.5 and y 130, and i 20 gives x 360, back at y 40 where the next swag begins.
    for (int i = 0; i <= 60; ++i) {
        float x = w * static_cast<float>(i) / 60.0f;
        float phase = std::fmod(x / (w / 3), 1.0f);
        garland.push_back({x, 40 + 90 * std::sin(phase * kPi)});
    }
    c.paint(Shape::polyline(garland, 20).translated({0, 6}), colors::black.withAlpha(0.2f));
    c.paint(Shape::polyline(garland, 20), Color::hex(0x1E6B3A));
    for (size_t i = 0; i < garland.size(); i += 2)
        c.paint(Shape::star(garland[i], 16, 7, 6, static_cast<float>(i)), Color::hex(0x2E8B4E));
    // Baubles hang at the points 3, 9, 15 and so on to 57, with short and long threads in turn and
    // four colours in rotation. The lowest possible one ends at 130 + 120 + 24 = 274, inside the
    // picture's height of 360.
    for (size_t i = 3, k = 0; i + 3 < garland.size(); i += 6, ++k) {
        Point top = garland[i];
        float drop = (k % 2 == 0) ? 70.0f : 120.0f;
        Point ball{top.x, top.y + drop};
        c.paint(Shape::capsule(top, {ball.x, ball.y - 20}, 1.5f), kGoldDark);
        // The cap reaches from 30 to 20 pixels above the ball's centre. The ball, radius 24, is
        // painted over it, so the upper 6 pixels stay visible and look attached.
        c.paint(Shape::roundRect(ball.x - 7, ball.y - 30, 14, 10, 2), kGoldDark);
        Color col = baubles[k % 4];
        c.paint(Shape::circle(ball, 24),
                Paint::radial({ball.x - 8, ball.y - 8}, 30, col.lighter(0.45f), col));
        c.paint(Shape::ellipse({ball.x - 8, ball.y - 9}, 6, 4), colors::white.withAlpha(0.7f));
    }
    // (i / 4) % 4 steps through the colours: the points 1, 5, 9 and 13 take the colours 0 to 3,
    // and 17 starts again at 0.
    for (size_t i = 1; i < garland.size(); i += 4)
        c.paint(Shape::circle({garland[i].x, garland[i].y + 4}, 6), baubles[(i / 4) % 4].lighter(0.3f));
    for (Point p : {Point{w * 0.17f, 300}, Point{w * 0.5f, 250}, Point{w * 0.83f, 300}})
        c.paint(Shape::star(p, 26, 10, 5), kGoldLight);
}

// A flying starling: two swept wings, a small body and a tail.
Shape bird(Point c, float s) {
    // s is half the wingspan. The outline runs from the left tip along the upper edge to the right
    // tip and back along the lower edge, so the path closes; at the body the edges lie 0.05 s and
    // 0.3 s below c, which gives the wings their thickness there.
    Path wings({c.x - s, c.y - s * 0.35f});
    wings.quadTo({c.x - s * 0.45f, c.y - s * 0.55f}, {c.x, c.y + s * 0.05f})
        .quadTo({c.x + s * 0.45f, c.y - s * 0.55f}, {c.x + s, c.y - s * 0.35f})
        .quadTo({c.x + s * 0.45f, c.y - s * 0.2f}, {c.x, c.y + s * 0.3f})
        .quadTo({c.x - s * 0.45f, c.y - s * 0.2f}, {c.x - s, c.y - s * 0.35f});
    return wings.shape().unite(Shape::ellipse({c.x, c.y + s * 0.12f}, s * 0.12f, s * 0.22f));
}

void logo(Canvas& c, TextPainter& text) {
    const float w = static_cast<float>(c.width());
    // The title word with a gradient fill, a white rim and a deep purple outline.
    TextStyle big{176, true};
    // Three masks of one word, with outlines of 0, 10 and 18 pixels, are painted from the widest
    // to the narrowest, so that a rim of each shows around the next. A mask's outline is also its
    // margin, hence the offsets of 10 and 18; change the number in both places.
    TextMask fillMask = text.mask("Starling", big);
    TextMask rim = text.mask("Starling", big, 10);
    TextMask outer = text.mask("Starling", big, 18);
    // The plain mask sets the position, and the star and the bird below are placed from left as
    // well.
    int left = static_cast<int>((w - static_cast<float>(fillMask.width)) / 2), top = 70;
    c.paintMask(outer.alpha, outer.width, outer.height, left - 18, top - 18 + 8,
                colors::black.withAlpha(0.25f));
    c.paintMask(outer.alpha, outer.width, outer.height, left - 18, top - 18, kPurpleDark);
    c.paintMask(rim.alpha, rim.width, rim.height, left - 10, top - 10, colors::white);
    c.paintMask(fillMask.alpha, fillMask.width, fillMask.height, left, top,
                Paint::vertical(static_cast<float>(top) + 40, kPinkLight,
                                static_cast<float>(top + fillMask.height) - 30, kPurple));

    // The ribbon with "DIARIES".
    const float ribbonTop = 330, ribbonH = 110, ribbonW = 560;
    float rx = (w - ribbonW) / 2;
    // The tails are painted before the ribbon, whose ends cover their inner 30 pixels. side
    // mirrors them: at width 1024 the left tail ends at x 162 with its notch at 192, the right one
    // at 862 with its notch at 832.
    for (float side : {-1.0f, 1.0f}) {
        float ex = side < 0 ? rx - 70 : rx + ribbonW + 70, inner = side < 0 ? rx + 30 : rx + ribbonW - 30;
        c.paint(Shape::polygon({{inner, ribbonTop + 24},
                                {ex, ribbonTop + 24},
                                {ex + side * -30, ribbonTop + 24 + ribbonH / 2},
                                {ex, ribbonTop + 24 + ribbonH},
                                {inner, ribbonTop + 24 + ribbonH}}),
                kPinkDark);
    }
    Shape ribbon = Shape::roundRect(rx, ribbonTop, ribbonW, ribbonH, 24);
    c.paint(ribbon.translated({0, 8}), kShadow);
    c.paint(ribbon, Paint::vertical(ribbonTop, kPinkLight, ribbonTop + ribbonH, kPink));
    c.paint(ribbon.subtract(ribbon.grown(-6)), colors::white.withAlpha(0.5f));
    TextStyle small{72, true};
    text.drawLine(c, "DIARIES", small, {w / 2, ribbonTop + 14}, TextPainter::Align::Centre, colors::white, 4,
                  kPinkDark);

    // A gold star and a starling in flight beside the title.
    Point starAt{static_cast<float>(left + fillMask.width) + 10, 88};
    c.paint(Shape::star({starAt.x, starAt.y + 5}, 44, 18, 5), kShadow);
    c.paint(Shape::star(starAt, 44, 18, 5), Paint::vertical(starAt.y - 44, kGoldLight, starAt.y + 40, kGold));
    c.paint(Shape::star({starAt.x + 46, starAt.y + 60}, 14, 5, 4), kGoldLight);
    Shape b = bird({static_cast<float>(left) - 24, 58}, 52);
    // The copy grown by 5 pixels goes first and leaves a white rim around the dark bird where it
    // overlaps the title.
    c.paint(b.grown(5), colors::white);
    c.paint(b, kPurpleDark);
}

// draw is a plain function pointer, so a lambda used here must not capture anything.
struct Entry {
    const char* name;
    int width;
    int height;
    void (*draw)(Canvas&, TextPainter&);
};

}  // namespace

void UiArt::addTo(ArtCatalog& catalog) {
    const int icon = kIconSize;
    // The sizes belong to the draw functions: the icons, rings and selection outline use fixed
    // coordinates and do not scale with the numbers given here. button() needs its flag, so two
    // small lambdas supply it.
    const Entry entries[] = {
        {"ButtonPrimary", 480, 140, [](Canvas& c, TextPainter&) { button(c, true); }},
        {"ButtonSecondary", 480, 140, [](Canvas& c, TextPainter&) { button(c, false); }},
        {"PanelBackground", 900, 1200, panelBackground},
        {"CoinIcon", icon, icon, coinIcon},
        {"MoveIcon", icon, icon, moveIcon},
        {"HintIcon", icon, icon, hintIcon},
        {"LockBadge", icon, icon, lockBadge},
        {"DownloadBadge", icon, icon, downloadBadge},
        {"QueuedBadge", icon, icon, queuedBadge},
        {"DownloadedBadge", icon, icon, downloadedBadge},
        {"ProgressRing", 256, 256, progressRing},
        {"ProgressRingFill", 256, 256, progressRingFill},
        {"HeartIcon", icon, icon, heartIcon},
        {"BackArrow", icon, icon, backArrow},
        {"PauseIcon", icon, icon, pauseIcon},
        {"SettingsIcon", icon, icon, settingsIcon},
        {"SoundOn", icon, icon, soundOn},
        {"SoundOff", icon, icon, soundOff},
        {"StoreIcon", icon, icon, storeIcon},
        {"VideoIcon", icon, icon, videoIcon},
        {"AchievementsIcon", icon, icon, achievementsIcon},
        {"CloseIcon", icon, icon, closeIcon},
        {"SelectionOutline", 160, 160, selectionOutline},
        {"ColorSwatch", icon, icon, colorSwatch},
        {"ChristmasDecoration", 1080, 360, christmasDecoration},
        {"ChristmasBackground", 1080, 1920, christmasBackground},
        {"LoadingBackground", 1080, 1920, loadingBackground},
        {"IntroBackground", 1080, 1920, introBackground},
        {"Logo", 1024, 512, logo},
    };
    for (const Entry& e : entries) catalog.add(e.name, e.width, e.height, e.draw);
}

}  // namespace art
