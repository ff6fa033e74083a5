/*
 * Draws the props by code and registers them in the art catalogue. A table gives each prop, by
 * story number and id, a kind of drawing, two colours and a detail number. PropArt::addTo looks up
 * the manifests' props in that table and registers a callback holding a copy of the row; when
 * called, it goes through drawProp to the function for that kind. Each function paints from back
 * to front on the canvas, so the order of its calls is the layering. Props without a row are
 * reported in the missing list and the rest go on.
 */
#include "app/tools/PropArt.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Path.h"

namespace art {
namespace {

// The larger, darker copy goes down first, so that a rim of the given width stays visible around
// the fill; in the other order it would cover the fill. Parts outlined one by one get a line
// between them where they overlap, while parts united beforehand share one outline. A translucent
// fill is tinted by the dark copy below it.
void outlined(Canvas& c, const Shape& s, Color fill, float width = 3) {
    c.paint(s.grown(width), fill.darker(0.5f));
    c.paint(s, fill);
}

void latte(Canvas& c) {
    const Color cup = Color::hex(0xF7F1E8), line = Color::hex(0x8C6A4F);
    // The saucer comes first, so that the foot of the cup, which ends at y = 192, stands on top of
    // it.
    c.paint(Shape::ellipse({120, 196}, 104, 22).grown(3), line);
    c.paint(Shape::ellipse({120, 196}, 104, 22), cup.darker(0.06f));
    Path body({40, 92});
    body.lineTo({200, 92})
        .curveTo({198, 150}, {170, 192}, {120, 192})
        .curveTo({70, 192}, {42, 150}, {40, 92});
    // Handle and body are united for the outline, so no dark line runs between them. The two fills
    // follow separately, the body last, so it covers the part of the ring that reaches into the
    // cup.
    c.paint(Shape::ring({206, 124}, 24, 9).unite(body.shape()).grown(3), line);
    c.paint(Shape::ring({206, 124}, 24, 9), cup);
    c.paint(body.shape(), cup);
    c.paint(Shape::ellipse({120, 92}, 80, 18), Color::hex(0xB5835A));
    c.paint(Shape::heart({120, 94}, 22), Color::hex(0xFFF4E6));
    for (float x : {96.0f, 120.0f, 144.0f})
        c.paint(Shape::polyline({{x, 60}, {x - 8, 40}, {x + 4, 20}}, 3), Color::grey(0.75f, 0.7f));
}

void flowers(Canvas& c) {
    const Color vase = Color::hex(0x5C8DC9);
    for (auto [x, y, col] :
         {std::tuple{70.0f, 60.0f, 0xF28AB2u}, {120.0f, 36.0f, 0xFFD166u}, {170.0f, 64.0f, 0xEF476Fu}}) {
        // The three stems meet at (120, 150), ten pixels below the vase's rim at y = 140. The vase
        // is painted after the loop and hides the joint.
        c.paint(Shape::capsule({x, y}, {120, 150}, 3), Color::hex(0x3A7D44));
        for (int i = 0; i < 5; ++i) {
            // Five petals a fifth of a turn apart, their centres 13 pixels from the flower's. With
            // a radius of 10 they overlap, and the yellow disc painted after them covers the
            // middle.
            float a = static_cast<float>(i) * 6.2831853f / 5;
            c.paint(Shape::circle({x + std::cos(a) * 13, y + std::sin(a) * 13}, 10), Color::hex(col));
        }
        c.paint(Shape::circle({x, y}, 8), Color::hex(0xFFF3B0));
    }
    Path p({86, 140});
    p.lineTo({154, 140})
        .curveTo({176, 170}, {170, 222}, {150, 232})
        .lineTo({90, 232})
        .curveTo({70, 222}, {64, 170}, {86, 140});
    c.paint(p.shape().grown(3), vase.darker(0.4f));
    c.paint(p.shape(), vase);
    c.paint(Shape::capsule({96, 160}, {92, 210}, 4), vase.lighter(0.4f));
}

void chalkboard(Canvas& c) {
    const Color wood = Color::hex(0x8B5E3C);
    // The legs start at y = 60, behind the board, and only show below its lower edge at y = 170,
    // so they have to be painted before it.
    c.paint(Shape::polygon({{60, 230}, {90, 60}, {100, 60}, {76, 230}}).symmetric(120), wood.darker(0.2f));
    c.paint(Shape::roundRect(30, 20, 180, 150, 10), wood);
    c.paint(Shape::roundRect(40, 30, 160, 130, 6), Color::hex(0x2F3B35));
    // The rectangle starts at the ring's centre line, y = 96, so only the lower half of the ring
    // is left as the bowl of a cup. The stroke along y = 96 below closes it at the top.
    c.paint(Shape::ring({120, 96}, 26, 4).intersect(Shape::rect(80, 96, 80, 40)),
            colors::white.withAlpha(0.85f));
    c.paint(Shape::capsule({94, 96}, {146, 96}, 2), colors::white.withAlpha(0.85f));
    c.paint(Shape::ring({152, 104}, 9, 3), colors::white.withAlpha(0.85f));
    for (float x : {108.0f, 124.0f})
        c.paint(Shape::polyline({{x, 82}, {x - 4, 70}, {x + 2, 58}}, 2), colors::white.withAlpha(0.7f));
    c.paint(Shape::star({70, 52}, 10, 4, 5), Color::hex(0xFFD166));
}

// A folded letter with a wax seal, the name line written in ink.
void letter(Canvas& c) {
    // Takes no row of the table, since its colours are fixed here. This also lets addTo use it
    // directly for stories that have no manifest.
    const Color paper = Color::hex(0xF6EEDC), line = Color::hex(0x8C7A5B);
    Shape sheet = Shape::polygon({{30, 70}, {200, 50}, {214, 178}, {44, 196}});
    c.paint(sheet.grown(3), line);
    c.paint(sheet, paper);
    // The flap shares the sheet's two upper corners, and its tip at (124, 130) lies under the seal
    // painted last. Moving a corner of the sheet means moving it here and in the fold line too.
    c.paint(Shape::polygon({{30, 70}, {200, 50}, {124, 130}}), paper.darker(0.07f));
    c.paint(Shape::polyline({{30, 70}, {124, 130}, {200, 50}}, 2.5f), line);
    c.paint(Shape::polyline({{70, 164}, {100, 156}, {120, 162}, {150, 152}, {176, 156}}, 3),
            Color::hex(0x2B3A67));
    c.paint(Shape::circle({124, 128}, 17), Color::hex(0xB3261E));
    c.paint(Shape::heart({124, 130}, 9), Color::hex(0x7F1A14));
}

// --- the kinds of props, each in the colours of its description

enum class Kind {
    // The first four kinds are drawn in fixed colours and ignore the rest of their row, which is
    // why their colours are 0 in the table. A new kind needs a case in drawProp as well as a row.
    Latte,
    Flowers,
    Chalkboard,
    Letter,
    Cup,
    Paper,
    Card,
    Phone,
    Book,
    Band,
    Jar,
    Wrist,
    Key,
    Mask,
    Mirror,
    Photo,
    Suitcase,
    Jello,
    Sign,
    Folder,
    Map,
    Lantern,
    Compass,
    WeddingRing,
    Perfume,
    SpringRing,
    Recorder,
    Candle,
    Parcel,
    Binoculars
};

// One row of the table. The story and id together are the key that addTo searches by; the id alone
// is not enough, as several stories have a "Key" or a "Letter". The colours are written as
// 0xRRGGBB.
struct PropSpec {
    int story;
    const char* id;
    Kind kind;
    uint32_t main;
    // Not read by every kind: the mirror, photo, jello, lantern and wedding ring take only the
    // main colour and have 0 here. For a key, 0 means that it has no ribbon.
    uint32_t mark;   // the second colour: writing, emblem, ribbon, stamp
    // A plain number for the cup, card, book and key, but a set of bits for paper. The other kinds
    // do not read it.
    int detail = 0;  // what sets one of its kind apart (see each drawing)
};

void cup(Canvas& c, const PropSpec& p) {  // a takeaway cup, tipped over and spilled (detail 1)
    Color col = Color::hex(p.main);
    // The puddle is painted before the cup, so the cup lies on it.
    if (p.detail == 1) c.paint(Shape::ellipse({150, 200}, 90, 26), col.withAlpha(0.85f));
    Shape body = Shape::polygon({{70, 70}, {170, 70}, {156, 210}, {84, 210}});
    outlined(c, body, colors::white);
    // The cup narrows downwards while the band of colour is a plain rectangle. At y = 160 the
    // sides are at x = 79 and 161, so without the intersection the corners at 76 and 166 would
    // stick out over the outline.
    c.paint(Shape::rect(76, 110, 90, 50).intersect(body), col);
    outlined(c, Shape::roundRect(62, 54, 116, 22, 8), Color::hex(0xEEEEEE));
    c.paint(Shape::capsule({136, 54}, {160, 10}, 5), Color::hex(p.mark));
}

void paper(Canvas& c, const PropSpec& p) {
    Color sheet = Color::hex(p.main), ink = Color::hex(p.mark);
    Shape s = Shape::polygon({{40, 36}, {196, 28}, {206, 206}, {48, 214}});
    outlined(c, s, sheet, 2.5f);
    // The detail is tested bit by bit, so marks can be combined: 6 would give both tape (2) and a
    // coffee ring (4). The ruled lines come before the writing, so that the ink lies over them.
    if (p.detail & 1)  // lined
        for (float y = 66; y < 200; y += 22)
            c.paint(Shape::capsule({52, y}, {196, y - 2}, 1), Color::hex(0x9EC3E6));
    // Four lines of writing, at y = 70, 100, 130 and 160. They are drawn for every detail, so the
    // heart, the ring and the seal below are laid over them.
    for (float y = 70; y < 180; y += 30)
        c.paint(Shape::polyline({{64, y}, {100, y - 6}, {130, y + 2}, {172, y - 4}}, 2.5f), ink);
    if (p.detail & 2)
        c.paint(Shape::rect(96, 20, 60, 24).unite(Shape::rect(88, 196, 60, 24)),
                Color::hex(0xF5F0C8).withAlpha(0.8f));  // tape
    if (p.detail & 4)
        c.paint(Shape::ring({160, 170}, 30, 8), Color::hex(0x8D6E4A).withAlpha(0.35f));  // coffee ring
    if (p.detail & 8) c.paint(Shape::heart({120, 130}, 26), ink);
    if (p.detail & 16) {  // a wax seal
        // The seal's darker rim goes first, then the wax, then the star pressed into it in the
        // rim's colour.
        c.paint(Shape::circle({150, 176}, 24).grown(2), Color::hex(0x7F1A14));
        c.paint(Shape::circle({150, 176}, 24), Color::hex(0xB3261E));
        c.paint(Shape::star({150, 176}, 12, 5, 6), Color::hex(0x7F1A14));
    }
}

void card(Canvas& c, const PropSpec& p) {
    Color base = Color::hex(p.main), gold = Color::hex(p.mark);
    outlined(c, Shape::roundRect(30, 56, 180, 128, 10), base);
    // One rounded rectangle minus another set in by 4 pixels on each side leaves a thin frame with
    // the card's base colour showing inside it.
    c.paint(Shape::roundRect(40, 66, 160, 108, 6).subtract(Shape::roundRect(44, 70, 152, 100, 5)), gold);
    c.paint(Shape::star({120, 106}, 24, 10, 5), gold);
    c.paint(Shape::capsule({72, 148}, {168, 148}, 3), gold);
    if (p.detail == 1)
        c.paint(Shape::polygon({{100, 180}, {120, 164}, {140, 180}, {150, 220}, {120, 196}, {90, 220}}),
                gold);  // ribbon
}

void phone(Canvas& c, const PropSpec& p) {
    outlined(c, Shape::roundRect(72, 20, 96, 200, 16), Color::hex(0x222222));
    c.paint(Shape::roundRect(80, 34, 80, 170, 8), Color::hex(0xEAF2FF));
    for (int i = 0; i < 4; ++i) {
        // The bubbles stand at y = 48, 86, 124 and 162. Odd ones are moved to the right and
        // coloured blue, so the two sides of the chat alternate; the last ends at y = 186, inside
        // the screen, which ends at 204.
        float y = 48 + i * 38.0f;
        bool mine = i % 2;
        c.paint(Shape::roundRect(mine ? 108 : 86, y, 46, 24, 10),
                mine ? Color::hex(0x4FC3F7) : Color::hex(0xCFD8DC));
    }
    c.paint(Shape::circle({156, 36}, 14), Color::hex(p.mark));
}

void book(Canvas& c, const PropSpec& p) {
    Color cover = Color::hex(p.main), mark = Color::hex(p.mark);
    outlined(c, Shape::roundRect(52, 30, 140, 180, 10), cover);
    // The spine goes over the cover but under the extras chosen by the detail, so rings, straps
    // and emblems lie on top of it.
    c.paint(Shape::rect(52, 30, 18, 180), cover.darker(0.3f));
    switch (p.detail) {
        case 1:  // spiral and stickers
            // Eleven rings, from y = 44 to 204, centred on the cover's left edge so that half of
            // each one hangs outside the book.
            for (float y = 44; y < 206; y += 16) c.paint(Shape::ring({52, y}, 7, 2.5f), Color::hex(0xBDBDBD));
            c.paint(Shape::circle({150, 70}, 16), Color::hex(0xFF7043));
            c.paint(Shape::star({104, 168}, 16, 7, 5), Color::hex(0xFFD54F));
            c.paint(Shape::ellipse({130, 120}, 34, 12).unite(Shape::rect(124, 90, 12, 30)), mark);
            break;
        case 2:  // an elastic band and a pencil
            c.paint(Shape::rect(160, 30, 8, 180), mark);
            c.paint(Shape::capsule({60, 222}, {200, 206}, 5), Color::hex(0xF4C430));
            break;
        case 3:  // a strap and loose pages
            c.paint(Shape::polygon({{190, 50}, {206, 56}, {196, 90}, {184, 82}}), Color::hex(0xF5F0E1));
            c.paint(Shape::rect(52, 112, 160, 18), mark);
            c.paint(Shape::roundRect(196, 106, 20, 30, 4), Color::hex(0xB08D57));
            break;
        case 4:  // a gold letter I
            // The stem overlaps both serifs, and the three rectangles are united, so the letter is
            // filled as one shape.
            c.paint(Shape::rect(114, 80, 16, 80)
                        .unite(Shape::rect(98, 76, 48, 10))
                        .unite(Shape::rect(98, 156, 48, 10)),
                    mark);
            break;
        // Detail 0 comes here, and so does any number without a case of its own.
        default:  // an emblem: a maple leaf
            c.paint(Shape::star({122, 110}, 40, 16, 5), mark);
            c.paint(Shape::capsule({122, 120}, {122, 162}, 3), mark);
            break;
    }
}

void band(Canvas& c, const PropSpec& p) {
    outlined(c, Shape::ring({120, 124}, 70, 34), Color::hex(p.main));
    // Steps of 0.45 radians give 14 ribs, the last at 5.85. The gap left to the full turn is about
    // 0.43, so the spacing looks even all the way round. Another step needs the same check, or the
    // ribs bunch up or leave a gap at the right-hand side.
    for (float a = 0; a < 6.28f; a += 0.45f)
        c.paint(Shape::capsule({120 + std::cos(a) * 56, 124 + std::sin(a) * 56},
                               {120 + std::cos(a) * 86, 124 + std::sin(a) * 86}, 2),
                Color::hex(p.main).darker(0.15f));
    c.paint(Shape::rect(84, 160, 72, 24), colors::white);
    // The three points form a 7, drawn on the white patch painted just before.
    c.paint(Shape::polyline({{108, 166}, {132, 166}, {118, 182}}, 3), Color::hex(p.mark));
}

void jar(Canvas& c, const PropSpec& p) {
    Shape glass = Shape::roundRect(58, 60, 124, 160, 24);
    // The contents are piled up from the bottom in rows of four: i = 5 lands at x = 84 + 24 = 108
    // and y = 196 - 16 = 180, and i = 8 lies alone in the third row at (84, 164).
    for (int i = 0; i < 9; ++i)
        c.paint(Shape::circle({84 + (i % 4) * 24.0f, 196 - (i / 4) * 16.0f}, 12), Color::hex(p.mark));
    c.paint(Shape::rect(100, 130, 40, 30), Color::hex(0xF5F0E1));
    // The glass goes over the contents and the label at low opacity, so both are seen through it.
    // The rim that follows is the jar minus itself shrunk by 4 pixels.
    c.paint(glass, Color::hex(p.main).withAlpha(0.35f));
    c.paint(glass.subtract(glass.grown(-4)), Color::hex(0x90A4AE));
    outlined(c, Shape::roundRect(52, 44, 136, 24, 8), Color::hex(0x9E9E9E));
}

void wrist(Canvas& c, const PropSpec& p) {
    Color skin = Color::hex(p.main);
    // The arm starts at x = 0, so its rounded end falls outside the picture and the arm appears to
    // run in from the left edge.
    outlined(c, Shape::capsule({0, 150}, {210, 110}, 44), skin);
    Point m{120, 124};
    // Two ellipses around the same centre leave an eye-shaped line, and the dot that follows is
    // its pupil. Both use m, so the mark can be moved as a whole.
    c.paint(Shape::ellipse(m, 26, 14).subtract(Shape::ellipse(m, 20, 9)), Color::hex(p.mark));
    c.paint(Shape::circle(m, 6), Color::hex(p.mark));
}

void key(Canvas& c, const PropSpec& p) {
    Color iron = Color::hex(p.main);
    outlined(c, Shape::capsule({90, 120}, {210, 120}, 9), iron);
    // The key's two teeth start on the shaft's middle line, y = 120, and point down from it. They
    // have their own outline, which is drawn across the lower half of the shaft.
    outlined(c, Shape::rect(176, 120, 14, 34).unite(Shape::rect(196, 120, 12, 26)), iron);
    if (p.detail == 1) {  // a raven's head
        // Head and beak are united before outlining, so no line separates them. The eye is added
        // afterwards, as the head would otherwise cover it.
        outlined(c, Shape::circle({70, 110}, 40).unite(Shape::polygon({{30, 100}, {0, 118}, {36, 124}})),
                 iron);
        c.paint(Shape::circle({80, 98}, 6), Color::hex(0xE53935));
    } else {
        outlined(c, Shape::ring({62, 120}, 36, 14), iron);
    }
    // A mark of 0 leaves the ribbon out, so a ribbon in pure black cannot be asked for. The test
    // is independent of the head, and either form of key can carry one.
    if (p.mark)
        c.paint(Shape::polygon({{110, 112}, {90, 70}, {120, 80}, {130, 60}, {140, 108}}),
                Color::hex(p.mark));  // ribbon
}

void mask(Canvas& c, const PropSpec& p) {
    Color silver = Color::hex(p.main);
    // The outline runs over the brow from left to right and back along the lower edge, rising to
    // (120, 130) in the middle to leave room for the nose. It ends where it began.
    Path m({20, 110});
    m.curveTo({40, 50}, {200, 50}, {220, 110})
        .curveTo({200, 170}, {150, 150}, {120, 130})
        .curveTo({90, 150}, {40, 170}, {20, 110});
    outlined(c, m.shape(), silver);
    // The eye holes are cut through the rim colour as well as the silver, so this has to follow
    // outlined(). Anything painted earlier behind the mask would be cut away too.
    c.erase(Shape::ellipse({78, 108}, 24, 14).unite(Shape::ellipse({162, 108}, 24, 14)));
    c.paint(Shape::ellipse({120, 74}, 18, 9), Color::hex(p.mark));
    c.paint(Shape::circle({120, 74}, 4), silver.darker(0.5f));
}

void mirror(Canvas& c, const PropSpec& p) {
    Color frame = Color::hex(p.main);
    // The handle reaches up to y = 150, and the round frame, whose lower edge is at y = 170, is
    // painted after it and hides the joint.
    outlined(c, Shape::capsule({120, 150}, {120, 230}, 14), frame);
    outlined(c, Shape::circle({120, 92}, 78), frame);
    c.paint(Shape::circle({120, 92}, 62), Color::hex(0xCFE3EC));
    c.paint(Shape::polyline({{70, 60}, {112, 96}, {100, 128}, {150, 150}}, 2), Color::hex(0x546E7A));
}

void photo(Canvas& c, const PropSpec& p) {
    outlined(c, Shape::rect(24, 50, 192, 144), Color::hex(0xF3EAD3), 2);
    // Leaves a paper margin of 12 pixels on every side. The tones of the picture are all darkened
    // from the main colour, so a single colour in the table tints the whole photo.
    c.paint(Shape::rect(36, 62, 168, 120), Color::hex(p.main));
    c.paint(Shape::rect(70, 72, 30, 60)
                .unite(Shape::polygon({{60, 72}, {85, 50}, {110, 72}}))
                .unite(Shape::rect(140, 80, 30, 52)),
            Color::hex(p.main).darker(0.35f));
    for (int i = 0; i < 5; ++i)
        c.paint(Shape::circle({60 + i * 30.0f, 148}, 10), Color::hex(p.main).darker(0.5f));
    // The white scratch lies over the fourth figure, whose centre is at x = 60 + 3 * 30 = 150.
    // Changing the figures' spacing would leave it beside the face.
    c.paint(Shape::polyline({{142, 138}, {156, 156}, {146, 160}, {160, 142}}, 2), colors::white);
}

void weddingRing(Canvas& c, const PropSpec& p) {  // a plain band seen at a slant, with a glint
    Color gold = Color::hex(p.main);
    // The hole's centre is 8 pixels higher than the band's, so the band is thin at the back (y =
    // 76 to 84) and thick in front (y = 160 to 184). That difference gives the slanted view.
    Shape band = Shape::ellipse({120, 130}, 82, 54).subtract(Shape::ellipse({120, 122}, 64, 38));
    c.paint(band.grown(3), gold.darker(0.45f));
    // The gradient runs over the band's full height, 130 - 54 = 76 to 130 + 54 = 184, and has to
    // be changed together with the outer ellipse.
    c.paint(band, Paint::vertical(76, gold.lighter(0.35f), 184, gold.darker(0.2f)));
    c.paint(Shape::ellipse({120, 170}, 50, 8), gold.lighter(0.5f).withAlpha(0.6f));
    c.paint(Shape::star({178, 92}, 16, 4, 4), colors::white);
}

void perfume(Canvas& c, const PropSpec& p) {  // a faceted bottle with a gold cap and a bow
    Color glass = Color::hex(p.main), cap = Color::hex(p.mark);
    Shape bottle = Shape::polygon({{70, 100}, {170, 100}, {196, 150}, {170, 214}, {70, 214}, {44, 150}});
    // The darker copy also lies under the slightly translucent glass that follows, and so deepens
    // its colour a little.
    c.paint(bottle.grown(3), glass.darker(0.45f));
    c.paint(bottle, glass.withAlpha(0.9f));
    c.paint(Shape::polygon({{84, 112}, {120, 112}, {100, 200}, {70, 150}}), colors::white.withAlpha(0.35f));
    c.paint(Shape::rect(104, 80, 32, 22), cap.darker(0.2f));
    c.paint(Shape::roundRect(92, 36, 56, 46, 10), cap);
    // The bow is two triangles that meet at (120, 96) and mirror each other around x = 120: 84
    // goes with 156, and 88 with 152.
    c.paint(Shape::polygon({{120, 96}, {84, 80}, {88, 112}})
                .unite(Shape::polygon({{120, 96}, {156, 80}, {152, 112}})),
            Color::hex(0xF8BBD0));
}

void suitcase(Canvas& c, const PropSpec& p) {
    Color body = Color::hex(p.main);
    outlined(c, Shape::roundRect(30, 70, 180, 130, 18), body);
    // The cut-out reaches to y = 76, lower than the handle's own edge at 74, so the handle is open
    // at the bottom and becomes an arch standing on the case.
    outlined(c, Shape::roundRect(94, 44, 52, 30, 10).subtract(Shape::roundRect(104, 54, 32, 22, 6)),
             Color::hex(0x3E2723));
    c.paint(Shape::circle({70, 110}, 14), Color::hex(0xFFD54F));
    c.paint(Shape::roundRect(140, 140, 44, 28, 6), Color::hex(p.mark));
    outlined(c, Shape::circle({54, 208}, 10).unite(Shape::circle({190, 212}, 10)), Color::hex(0x333333));
}

void jello(Canvas& c, const PropSpec& p) {
    c.paint(Shape::ellipse({120, 200}, 104, 22), Color::hex(0xE3F2FD).withAlpha(0.9f));
    Path j({50, 196});
    // The curve ends at the lower right corner, and the polygon closes itself along the flat
    // bottom at y = 196, which rests on the plate painted first.
    j.curveTo({40, 120}, {70, 60}, {120, 60}).curveTo({170, 60}, {200, 120}, {190, 196});
    outlined(c, j.shape(), Color::hex(p.main).withAlpha(0.9f));
    for (float x : {80.0f, 120.0f, 160.0f})
        c.paint(Shape::capsule({x, 80}, {x, 190}, 3), Color::hex(p.main).darker(0.15f));
    c.paint(Shape::ellipse({96, 96}, 12, 20), colors::white.withAlpha(0.5f));
}

void sign(Canvas& c, const PropSpec& p) {
    outlined(c, Shape::roundRect(20, 70, 200, 100, 20), Color::hex(p.main));
    // The same nested rectangles as on the card: the inner one is 4 pixels smaller on each side,
    // which leaves a thin frame in the mark colour.
    c.paint(Shape::roundRect(32, 82, 176, 76, 14).subtract(Shape::roundRect(36, 86, 168, 68, 12)),
            Color::hex(p.mark));
    c.paint(Shape::polyline({{56, 124}, {90, 112}, {120, 130}, {150, 112}, {184, 124}}, 5),
            Color::hex(p.mark));
    c.paint(Shape::capsule({60, 70}, {90, 20}, 3).unite(Shape::capsule({180, 70}, {150, 20}, 3)),
            Color::hex(0x5D4037));
}

void folder(Canvas& c, const PropSpec& p) {
    outlined(c, Shape::roundRect(34, 40, 172, 170, 8), Color::hex(p.main));
    // The sheet is painted over the folder's top edge at y = 40 and starts at y = 30, so ten
    // pixels of it stick out above.
    c.paint(Shape::rect(48, 30, 150, 14), Color::hex(0xF5F5F5));
    // The stamp is an empty frame 6 pixels thick. The squiggle in the same colour fits inside its
    // opening, x = 76 to 174 and y = 106 to 138.
    Shape stamp = Shape::roundRect(70, 100, 110, 44, 6).subtract(Shape::roundRect(76, 106, 98, 32, 4));
    c.paint(stamp, Color::hex(p.mark));
    c.paint(Shape::polyline({{88, 122}, {112, 116}, {136, 126}, {160, 118}}, 4), Color::hex(p.mark));
}

void map(Canvas& c, const PropSpec& p) {
    Color paperColour = Color::hex(p.main);
    for (int i = 0; i < 3; ++i) {
        // The folds zigzag: the top edge is at y = 40, 52, 40 and 52 for x = 20, 88, 156 and 224.
        // Each panel's right side uses (i + 1) % 2, which is the next panel's left side, so
        // neighbours meet without a step. The middle panel is slightly darker, as if turned from
        // the light.
        Shape panel = Shape::polygon({{20 + i * 68.0f, 40 + (i % 2) * 12.0f},
                                      {88 + i * 68.0f, 40 + ((i + 1) % 2) * 12.0f},
                                      {88 + i * 68.0f, 200 + ((i + 1) % 2) * 12.0f},
                                      {20 + i * 68.0f, 200 + (i % 2) * 12.0f}});
        outlined(c, panel, paperColour.darker(i == 1 ? 0.08f : 0.0f), 2);
    }
    for (float x : {50.0f, 80.0f, 170.0f})
        c.paint(Shape::polygon({{x - 12, 110}, {x, 80}, {x + 12, 110}}), Color::hex(0x2E7D32));
    c.paint(Shape::polyline({{40, 170}, {90, 150}, {130, 170}, {200, 140}}, 4), Color::hex(0x4FC3F7));
    c.paint(Shape::capsule({140, 90}, {170, 120}, 5).unite(Shape::capsule({170, 90}, {140, 120}, 5)),
            Color::hex(p.mark));
}

void lantern(Canvas& c, const PropSpec& p) {
    Color brass = Color::hex(p.main);
    // The glow goes first, or it would tint the brass and the glass in front of it.
    c.paint(Shape::circle({120, 130}, 100), Color::hex(0xFFD54F).withAlpha(0.2f));
    outlined(c, Shape::ring({120, 40}, 22, 5), brass);
    outlined(c, Shape::roundRect(78, 56, 84, 24, 8), brass);
    c.paint(Shape::roundRect(84, 80, 72, 110, 20), Color::hex(0xFFF3C4).withAlpha(0.9f));
    c.paint(Shape::ellipse({120, 140}, 12, 24), Color::hex(0xFFA000));
    // The bars stand at the sides of the glass and are painted after it and the flame. The foot
    // comes last and covers their lower ends at y = 190.
    for (float x : {84.0f, 152.0f}) c.paint(Shape::rect(x, 80, 6, 110), brass);
    outlined(c, Shape::roundRect(70, 190, 100, 26, 8), brass);
}

// A cassette recorder: the body in the main colour, a window with its two reels, the keys along the top
// and the record key in the mark colour.
void recorder(Canvas& c, const PropSpec& p) {
    Color body = Color::hex(p.main);
    outlined(c, Shape::roundRect(24, 64, 192, 132, 14), body);
    // The keys start at x = 44, 84, 124 and 164. They reach down to y = 68 while the body begins
    // at 64, so they are painted after it and seem to be set into its top.
    for (int i = 0; i < 4; ++i)
        outlined(c, Shape::roundRect(44 + i * 40.0f, 46, 30, 22, 4),
                 i == 0 ? Color::hex(p.mark) : body.darker(0.25f), 2);
    outlined(c, Shape::roundRect(44, 86, 112, 62, 6), Color::hex(0x263238), 2);
    c.paint(Shape::roundRect(52, 94, 96, 46, 4), Color::hex(0xD7CCC8));
    // The reels share the height y = 117, the middle of the light window (94 + 46 / 2), and have
    // to follow it.
    for (float x : {76.0f, 124.0f}) {
        c.paint(Shape::circle({x, 117}, 16), Color::hex(0x3E2723));
        c.paint(Shape::ring({x, 117}, 7, 3), Color::hex(0xEFEBE9));
    }
    // Six grille lines, y = 96 to 146, in the free space to the right of the window, which ends at
    // x = 156.
    for (float y = 96; y < 150; y += 10) c.paint(Shape::capsule({170, y}, {200, y}, 2), body.darker(0.35f));
    c.paint(Shape::circle({186, 172}, 8), Color::hex(p.mark).withAlpha(0.9f));
}

// A candle in a holder: the wax in the main colour, the holder in the mark colour, and its flame's glow.
void candle(Canvas& c, const PropSpec& p) {
    c.paint(Shape::circle({120, 70}, 64), Color::hex(0xFFD54F).withAlpha(0.18f));
    outlined(c, Shape::roundRect(96, 80, 48, 116, 8), Color::hex(p.main), 2);
    c.paint(Shape::ellipse({112, 92}, 6, 14), Color::hex(p.main).darker(0.08f));  // a drip
    // The wick reaches up to y = 66 and the flame down to 72, so the flame, painted after it,
    // covers its tip.
    c.paint(Shape::capsule({120, 80}, {120, 66}, 2), Color::hex(0x3E2723));
    c.paint(Shape::ellipse({120, 52}, 10, 20), Color::hex(0xFFA000));
    c.paint(Shape::ellipse({120, 58}, 5, 10), Color::hex(0xFFF3C4));
    Color brass = Color::hex(p.mark);
    // The holder follows the wax because it hides the candle's foot: the wax ends at y = 196,
    // while the socket covers y = 186 to 204. The ring at the right is the handle.
    outlined(c, Shape::ellipse({120, 204}, 82, 20), brass);
    outlined(c, Shape::roundRect(84, 186, 72, 18, 6), brass);
    outlined(c, Shape::ring({206, 196}, 16, 6), brass);
}

void compass(Canvas& c, const PropSpec& p) {
    Color brass = Color::hex(p.main);
    outlined(c, Shape::circle({120, 128}, 92), brass);
    outlined(c, Shape::ring({120, 26}, 14, 5), brass);
    c.paint(Shape::circle({120, 128}, 74), Color::hex(0xF5ECD7));
    // Both halves of the needle share the base at y = 128, the centre of the case, and their tips
    // are 58 pixels from it, so it looks balanced. The crack is painted afterwards and runs across
    // the needle.
    c.paint(Shape::polygon({{120, 70}, {134, 128}, {106, 128}}), Color::hex(p.mark));
    c.paint(Shape::polygon({{120, 186}, {134, 128}, {106, 128}}), Color::hex(0x37474F));
    c.paint(Shape::polyline({{70, 90}, {118, 130}, {150, 118}, {178, 160}}, 2),
            Color::hex(0x78909C));  // the crack
}

// A thin ring bent from a watch spring: the band, and the spring's last coil standing up as its stone.
void springRing(Canvas& c, const PropSpec& p) {
    Color metal = Color::hex(p.main);
    // The difference is grown, not the outer ellipse alone, so the dark rim appears along the
    // hole's edge as well.
    c.paint(Shape::ellipse({120, 150}, 70, 46).subtract(Shape::ellipse({120, 150}, 60, 36)).grown(2),
            metal.darker(0.45f));
    c.paint(Shape::ellipse({120, 150}, 70, 46).subtract(Shape::ellipse({120, 150}, 60, 36)), metal);
    std::vector<Point> coil;
    for (int i = 0; i <= 60; ++i) {
        // The spiral makes about two and a half turns (60 * 0.26 = 15.6 radians) while its radius
        // grows from 4 to 28. Its last downward pass reaches about y = 107, just over the band's
        // upper edge at y = 104, so the coil touches the ring. A smaller growth per step would
        // leave it floating.
        float a = static_cast<float>(i) * 0.26f, r = 4 + static_cast<float>(i) * 0.4f;
        coil.push_back({120 + std::cos(a) * r, 82 + std::sin(a) * r});
    }
    c.paint(Shape::polyline(coil, 3.5f).grown(1.5f), metal.darker(0.45f));
    c.paint(Shape::polyline(coil, 3.5f), Color::hex(p.mark));
    c.paint(Shape::capsule({96, 120}, {108, 112}, 3), colors::white.withAlpha(0.7f));
}

void parcel(Canvas& c, const PropSpec& p) {  // a cardboard box, taped, with its address label
    Color board = Color::hex(p.main);
    // The whole hexagon is filled first and gives the left side its colour. The top is then
    // lightened and the right side darkened; the three faces meet at (120, 120), so that point has
    // to stay the same in each polygon.
    outlined(c, Shape::polygon({{30, 90}, {120, 60}, {210, 90}, {210, 196}, {120, 226}, {30, 196}}), board);
    c.paint(Shape::polygon({{30, 90}, {120, 60}, {210, 90}, {120, 120}}), board.lighter(0.12f));
    c.paint(Shape::polygon({{120, 120}, {210, 90}, {210, 196}, {120, 226}}), board.darker(0.12f));
    c.paint(Shape::polyline({{30, 90}, {120, 120}, {210, 90}}, 2), board.darker(0.45f));
    c.paint(Shape::capsule({120, 120}, {120, 226}, 1.5f), board.darker(0.45f));
    // The corners lie on the back left and front right edges of the top face, so the strip crosses
    // it in perspective.
    c.paint(Shape::polygon({{66, 78}, {86, 71}, {176, 101}, {156, 108}}), Color::hex(0xD9C28A));  // tape
    Shape label = Shape::polygon({{48, 136}, {104, 154}, {104, 190}, {48, 172}});
    c.paint(label, Color::hex(p.mark));
    // The lines drop 13 pixels over 40, close to the slope of the label's edges (18 over 56), so
    // that the writing lies flat on the side of the box.
    for (float y : {152.0f, 164.0f})
        c.paint(Shape::capsule({56, y}, {96, y + 13}, 1.5f), Color::hex(0x37474F));
}

void binoculars(Canvas& c, const PropSpec& p) {
    Color body = Color::hex(p.main);
    c.paint(Shape::polyline({{60, 70}, {120, 20}, {180, 70}}, 3), Color::hex(0x5D4037));  // strap
    // The barrels mirror each other around x = 120. They end at x = 116 and start again at 124,
    // and the bridge painted after the loop covers the gap between them.
    for (float x : {78.0f, 162.0f}) {
        outlined(c, Shape::roundRect(x - 38, 70, 76, 120, 22), body);
        outlined(c, Shape::circle({x, 196}, 36), body.lighter(0.15f));
        c.paint(Shape::circle({x, 196}, 24), Color::hex(0x4F6D8A));
        c.paint(Shape::circle({x - 8, 188}, 7), colors::white.withAlpha(0.7f));
    }
    outlined(c, Shape::roundRect(104, 96, 32, 48, 8), body.darker(0.2f));
    c.paint(Shape::circle({120, 92}, 12), Color::hex(p.mark));
}

// The table is built on the first call and shared from then on. The id does not decide the
// drawing: the rows called "Ring" use a spring ring, a band and a wedding ring. Rows that leave
// out the last number get detail 0. Stories 8 and 9 have no rows, so any prop in a manifest of
// theirs would be reported as missing.
const std::vector<PropSpec>& propSpecs() {
    static const std::vector<PropSpec> list = {
        {1, "Smoothie", Kind::Cup, 0xF48FB1, 0xE91E63, 1},
        {1, "Note", Kind::Paper, 0xFFFFFF, 0xE53935, 1},
        {1, "Phone", Kind::Phone, 0x222222, 0xE53935},
        {1, "Invitation", Kind::Card, 0x1A1A1A, 0xD4AF37},
        {1, "Sketchbook", Kind::Book, 0x5C6BC0, 0x90CAF9, 1},
        {1, "Wristband", Kind::Band, 0xC62828, 0xC62828},
        {1, "Yearbook", Kind::Book, 0x7B1F2B, 0xD4AF37, 0},
        {2, "Latte", Kind::Latte, 0, 0},
        {2, "Flowers", Kind::Flowers, 0, 0},
        {2, "Chalkboard", Kind::Chalkboard, 0, 0},
        {2, "Notebook", Kind::Book, 0x1F1F1F, 0x444444, 2},
        {2, "Napkin", Kind::Paper, 0xFAFAFA, 0x263238, 8},
        {2, "Recipe", Kind::Paper, 0xF3E5C0, 0x5D4037, 4},
        {2, "TipJar", Kind::Jar, 0xCFE8F2, 0xC9A227},
        {3, "Letter", Kind::Letter, 0, 0},
        {3, "Mark", Kind::Wrist, 0xF1D3BC, 0xB0BEC5},
        {3, "Key", Kind::Key, 0x3A3A3A, 0, 1},
        {3, "Journal", Kind::Book, 0x6D4C33, 0xD4AF37, 4},
        {3, "Mask", Kind::Mask, 0xCFD8DC, 0x455A64},
        {3, "Mirror", Kind::Mirror, 0x9E9E9E, 0},
        {3, "Photo", Kind::Photo, 0xB08D57, 0},
        {4, "Suitcase", Kind::Suitcase, 0xC62828, 0xF5F5F5},
        {4, "Note", Kind::Paper, 0xF3E3B0, 0x5D4037, 2},
        {4, "Jello", Kind::Jello, 0x9CCC65, 0},
        {4, "Sign", Kind::Sign, 0x1E5AA8, 0xD4AF37},
        {4, "Contract", Kind::Folder, 0x1E5AA8, 0xD32F2F},
        {4, "Invite", Kind::Card, 0xF8BBD0, 0xD4AF37, 1},
        {5, "Map", Kind::Map, 0xE8D9B5, 0xD32F2F},
        {5, "Journal", Kind::Book, 0x6D4C33, 0x3E2723, 3},
        {5, "Lantern", Kind::Lantern, 0xB08D3A, 0},
        {5, "Compass", Kind::Compass, 0xB08D3A, 0xD32F2F},
        {5, "Key", Kind::Key, 0x1F1F1F, 0x6A8CAF, 0},
        {6, "Letter", Kind::Letter, 0, 0},
        {6, "Diary", Kind::Book, 0x6D4C33, 0xB08D57, 3},
        {6, "Photo", Kind::Photo, 0xA89478, 0},
        {6, "Key", Kind::Key, 0x3A3A3A, 0xC62828, 0},
        {6, "Will", Kind::Folder, 0x1E5AA8, 0xC62828},
        {6, "Phone", Kind::Phone, 0x222222, 0xE53935},
        {7, "Letter", Kind::Letter, 0, 0},
        {7, "Key", Kind::Key, 0xB08D3A, 0x2E7D5B, 0},
        {7, "Ticket", Kind::Card, 0x1E5AA8, 0xD4AF37},
        {7, "Plans", Kind::Folder, 0x1E5AA8, 0xD32F2F},
        {7, "Photo", Kind::Photo, 0x8D7B68, 0},
        {7, "Ring", Kind::SpringRing, 0xC0C0C0, 0xE0E0E0},
        {10, "Sugar", Kind::Jar, 0xCFE8F2, 0xFAFAFA},
        {10, "Parcel", Kind::Parcel, 0xC49A6C, 0xFAFAFA},
        {10, "SpareKey", Kind::Key, 0xC9A227, 0xD32F2F, 0},
        {10, "Binoculars", Kind::Binoculars, 0x263238, 0xB0BEC5},
        {10, "Deed", Kind::Paper, 0xF3E5C0, 0x5D4037, 16},
        {10, "Diary", Kind::Book, 0x2E7D32, 0xD4AF37, 3},
        {10, "Photo", Kind::Photo, 0xA88B5E, 0},
        {11, "Letter", Kind::Letter, 0, 0},
        {11, "Setlist", Kind::Paper, 0xFFFFFF, 0x222222, 2},
        {11, "Flyer", Kind::Card, 0x111111, 0xD4AF37},
        {11, "Phone", Kind::Phone, 0x222222, 0x1E88E5},
        {11, "Song", Kind::Paper, 0xF3E5C0, 0x5D4037, 4},
        {12, "Ticket", Kind::Card, 0x212121, 0xD4AF37},
        {12, "Phone", Kind::Phone, 0x222222, 0xE91E63},
        {12, "Pass", Kind::Card, 0x111111, 0xD4AF37, 1},
        {12, "Magazine", Kind::Book, 0xF5F5F5, 0xD32F2F, 0},
        {12, "Ring", Kind::Band, 0xC0C0C0, 0x90CAF9},
        {12, "Microphone", Kind::Lantern, 0xBDBDBD, 0},
        {13, "Ring", Kind::WeddingRing, 0xD4AF37, 0},
        {13, "Phone", Kind::Phone, 0x222222, 0x26A69A},
        {13, "Note", Kind::Paper, 0xF4F8FF, 0x1E5AA8, 1},
        {13, "Perfume", Kind::Perfume, 0xF48FB1, 0xD4AF37},
        {13, "Mask", Kind::Mask, 0x1F1F1F, 0xD4AF37},
        {13, "Suitcase", Kind::Suitcase, 0x8D6E63, 0x26A69A},
        // Story 14.
        {14, "Recorder", Kind::Recorder, 0xB0BEC5, 0xD32F2F},
        {14, "Diary", Kind::Book, 0x3F5A8A, 0xE8DCC0, 2},
        {14, "Photo", Kind::Photo, 0xB8A888, 0},
        {14, "Key", Kind::Key, 0x3A3A3A, 0xC62828, 0},
        {14, "Candle", Kind::Candle, 0xF5F1E6, 0xB08D3A},
        {14, "Mirror", Kind::Mirror, 0xC0C0C0, 0},
    };
    return list;
}

void drawProp(Canvas& c, const PropSpec& p) {
    // There is no default, so a compiler that checks switches over enums can point out a kind
    // without a case. Such a kind would draw nothing.
    switch (p.kind) {
        case Kind::Latte:
            return latte(c);
        case Kind::Flowers:
            return flowers(c);
        case Kind::Chalkboard:
            return chalkboard(c);
        case Kind::Letter:
            return letter(c);
        case Kind::Cup:
            return cup(c, p);
        case Kind::Paper:
            return paper(c, p);
        case Kind::Card:
            return card(c, p);
        case Kind::Phone:
            return phone(c, p);
        case Kind::Book:
            return book(c, p);
        case Kind::Band:
            return band(c, p);
        case Kind::Jar:
            return jar(c, p);
        case Kind::Wrist:
            return wrist(c, p);
        case Kind::Key:
            return key(c, p);
        case Kind::Mask:
            return mask(c, p);
        case Kind::Mirror:
            return mirror(c, p);
        case Kind::Photo:
            return photo(c, p);
        case Kind::Suitcase:
            return suitcase(c, p);
        case Kind::Jello:
            return jello(c, p);
        case Kind::Sign:
            return sign(c, p);
        case Kind::Folder:
            return folder(c, p);
        case Kind::Map:
            return map(c, p);
        case Kind::Lantern:
            return lantern(c, p);
        case Kind::WeddingRing:
            return weddingRing(c, p);
        case Kind::Perfume:
            return perfume(c, p);
        case Kind::Compass:
            return compass(c, p);
        case Kind::SpringRing:
            return springRing(c, p);
        case Kind::Recorder:
            return recorder(c, p);
        case Kind::Candle:
            return candle(c, p);
        case Kind::Parcel:
            return parcel(c, p);
        case Kind::Binoculars:
            return binoculars(c, p);
    }
}

}  // namespace

// Fills the catalogue from the manifests, then gives each of stories 6 to 11 that has no manifest
// a letter. A story whose manifest is present but lists no props gets no letter, because only the
// manifest's presence counts.
void PropArt::addTo(ArtCatalog& catalog, const std::map<int, StoryManifest>& manifests,
                    std::vector<std::string>& missing) {
    for (const auto& [n, manifest] : manifests)
        for (const StoryManifest::Entry& entry : manifest.props) {
            // For story 3 and the id "Key" this gives "S3_Prop_Key".
            std::string name = "S" + std::to_string(n) + "_Prop_" + entry.id;
            const PropSpec* spec = nullptr;
            // The search does not stop at the first match, so if two rows had the same story and
            // id, the later one would be used.
            for (const PropSpec& p : propSpecs())
                if (p.story == n && entry.id == p.id) spec = &p;
            // An unknown prop is noted with its catalogue name and skipped, so one call can report
            // all of them.
            if (!spec) {
                missing.push_back(name + ": story " + std::to_string(n) + "'s manifest names the prop " +
                                  entry.id +
                                  ", which the art code cannot draw (add it to app/tools/PropArt.cpp)");
                continue;
            }
            // The callback captures this copy by value, so it does not depend on the loop's
            // variables when it is called later. The id inside is a pointer to a string literal,
            // which lives as long as the program.
            PropSpec p = *spec;
            auto draw = [p](Canvas& c, TextPainter&) { drawProp(c, p); };
            // Stories 6 to 11 go into a pack of their own number, the others into the common
            // catalogue. The fallback loop below uses the same range, so the two have to be
            // changed together.
            if (n >= 6 && n <= 11)
                catalog.addToPack(n, name, kSize, kSize, draw);
            else
                catalog.add(name, kSize, kSize, draw);
        }
    // The downloadable stories without a manifest keep the letter of their opening scenes.
    for (int n = 6; n <= 11; ++n)
        if (!manifests.count(n))
            catalog.addToPack(n, "S" + std::to_string(n) + "_Prop_Letter", kSize, kSize,
                              [](Canvas& c, TextPainter&) { letter(c); });
}

}  // namespace art
