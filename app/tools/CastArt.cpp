/*
 * Turns a fixed table of looks, keyed by story and cast ID, into layered drawings of standing
 * figures. addTo walks the manifests' casts, finds each member's Look in members() and registers a
 * callback that runs drawLook, or reports the member in missing; drawMember does the same lookup
 * but draws at once. drawLook is the one route from a Look to pixels: it gives the body to Figure
 * and adds hair, clothes and accessories through the helpers. These work in absolute figure
 * coordinates, so they depend on Figure's proportions, and paint order alone decides what covers
 * what.
 */
#include "app/tools/CastArt.h"

#include <cmath>
#include <cstdint>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Figure.h"
#include "app/tools/Path.h"

namespace art {
namespace {

// The figure's vertical centre line, x = 300 on the 600 wide canvas. Mirroring turns on it, but
// many paired points below are literals (lenses at 262 and 338, hoops at 202 and 398), so a new
// Figure::kWidth would shift only part of the drawing.
constexpr float kAxis = Figure::kWidth / 2.0f;

// Hair cuts beyond the heroine's four (0 long, 1 bob, 2 ponytail, 3 curls).
enum Hair { Long = 0, Bob = 1, Ponytail = 2, Curls = 3, Short, Bun, Braid, Twists, Braids, Bald };
enum class Glasses { None, Round, HalfMoon, Square, Sunglasses };
enum class Beard { None, Stubble, Short, Long };
// Scarf counts as a hat although hat() paints it round the neck, so a look can have a scarf or
// headwear but not both.
enum class Hat { None, Beanie, WideBrim, Headband, Ribbon, Headlamp, Scarf };

// What drawLook reads about one person. The table fills the first seven fields by position, so
// their order must not change; the rest default to nothing worn and are set by name. Colours are
// 0xRRGGBB, and where 0 means none, a black item needs a near-black value such as 0x111111.
struct Look {
    uint32_t skin, hair;
    int hair2;   // Hair
    int outfit;  // the heroine's cuts: 0 dress, 1 tee and skirt, 2 shirt and trousers
    uint32_t main, trim, shoes;
    Glasses glasses = Glasses::None;
    Beard beard = Beard::None;
    Hat hat = Hat::None;
    // Unlike coat or tie, 0 here is plain black; the hat field alone decides whether anything is
    // drawn.
    uint32_t hatColor = 0;
    uint32_t coat = 0;      // an open jacket, blazer or cardigan over the outfit (0: none)
    bool longCoat = false;  // the coat reaches the knees (lab coat, oilskin)
    uint32_t tie = 0;       // a tie (or bow tie when bowTie)
    // Picks the shape only: while tie is 0, neither kind is drawn.
    bool bowTie = false;
    uint32_t streak = 0;  // a coloured streak in the hair
    uint32_t chain = 0;   // a necklace or chain
    bool apron = false;   // an apron in the trim colour
    bool glow = false;    // a faint cold light around the figure
    bool hoops = false;   // earrings
};

// A table row. The story is part of the key because IDs repeat across stories with different
// looks, as Theo does in 1 and 5 and Ezra in 7 and 10.
struct Member {
    int story;
    const char* id;
    Look look;
};

// The casts, from their manifests' notes. Skin, hair and outfit colours first, then what sets each apart.
const std::vector<Member>& members() {
    using G = Glasses;
    using B = Beard;
    using H = Hat;
    // Built on the first call and kept for the rest of the program, so the pointers addTo takes
    // into the list stay valid. Keep each story and ID pair unique: drawMember stops at the first
    // match, while addTo keeps the last.
    static const std::vector<Member> list = [] {
        std::vector<Member> m;
        auto add = [&](int story, const char* id, Look look) { m.push_back({story, id, look}); };
        // One scratch Look serves the whole table; add takes it by value, so later changes to l
        // leave the stored rows alone.
        Look l{};
        // Story 1.
        l = {0x8D5524, 0x1B1B1B, Curls, 1, 0xE1AD21, 0x6C3483, 0x8E44AD};
        l.glasses = G::Round, l.streak = 0x9B59B6;
        add(1, "Zoe", l);
        // A braced assignment replaces the whole Look and puts the fields it does not list back to
        // their defaults. That keeps Zoe's glasses and streak from carrying over to Theo, and it
        // means accessories must be set after this line and before add. Read by position, Theo has
        // hair 0x9C7A4C cut as Bob (1) and outfit 2.
        l = {0xF6D5BF, 0x9C7A4C, Bob, 2, 0x7F8C8D, 0x34495E, 0x2C3E50};
        l.coat = 0x1F3A93;
        add(1, "Theo", l);
        l = {0xFBE3D6, 0xF3E6B8, Long, 1, 0xFFFFFF, 0x1F2A56, 0x7B241C};
        l.coat = 0xC0392B, l.hat = H::Headband, l.hatColor = 0xC0392B, l.hoops = true;
        add(1, "Madison", l);
        l = {0x5C3A21, 0x121212, Twists, 2, 0x2C3E50, 0x7D6B4F, 0x222222};
        l.coat = 0x1E8449, l.hat = H::Beanie, l.hatColor = 0x1E8449;
        add(1, "Jay", l);
        l = {0xF8DCCB, 0xE59866, Braids, 1, 0xF5B7B1, 0x5D8AA8, 0xFDFEFE};
        add(1, "Kelsey", l);
        l = {0xEAD2BE, 0xB3B6B7, Bun, 0, 0x1D4D3A, 0x14352A, 0x222222};
        l.coat = 0xF4F6F6, l.longCoat = true, l.glasses = G::HalfMoon, l.chain = 0xBFA14A;
        add(1, "Brandt", l);
        l = {0xC68E6B, 0x4A2C20, Bob, 2, 0x138D90, 0x0E6B6E, 0xECF0F1};
        l.coat = 0x85929E;
        add(1, "Mom", l);
        // Story 2.
        l = {0xD9A47E, 0x3B2A20, Bob, 2, 0x3A6EA5, 0x2B2D42, 0x6E4B2A};
        add(2, "Leo", l);
        l = {0xF6D2BF, 0xD9381E, Ponytail, 0, 0x2E7D32, 0xD4AF37, 0xF5F5F5};
        add(2, "Nina", l);
        l = {0x5A3825, 0xB5B5B5, Curls, 2, 0x6D4C41, 0x36454F, 0x1D1D1D};
        l.glasses = G::Round, l.apron = true;
        add(2, "Okafor", l);
        // Story 3.
        l = {0x9C6B4E, 0xF2F2F2, Braid, 0, 0x1F3A5F, 0x1F3A5F, 0x3E2723};
        l.glasses = G::Round, l.chain = 0xF5E6CA;
        add(3, "Gran", l);
        l = {0xD8B48F, 0x1C1C1C, Bob, 2, 0x111111, 0x2B2B2B, 0x111111};
        l.coat = 0x3C3C3C, l.beard = B::Stubble;
        add(3, "Radu", l);
        l = {0xF7D9C4, 0xB7410E, Bun, 1, 0xF2F2F2, 0x7F8C8D, 0x3E2723};
        l.coat = 0x7F8C8D, l.tie = 0x8E2C2C, l.hat = H::Scarf, l.hatColor = 0xF4C430;
        add(3, "Nell", l);
        // Short in the hair position is the unscoped Hair value; the beard of that name needs
        // B::Short.
        l = {0x5C3A21, 0xC8C8C8, Short, 0, 0x151515, 0x151515, 0x151515};
        l.chain = 0xC0C0C0;
        add(3, "Greaves", l);
        l = {0xF1D3BC, 0x7B4A2A, Short, 2, 0xF3E5C0, 0x5D4037, 0x4E342E};
        l.coat = 0x8D6E4A, l.glasses = G::Round, l.tie = 0x800020, l.bowTie = true;
        add(3, "Lowell", l);
        l = {0xE0B084, 0xE8C15A, Short, 2, 0xFFFFFF, 0x4A4A4A, 0x222222};
        l.coat = 0x8E8E8E, l.chain = 0xD4AF37;
        add(3, "Felix", l);
        // Story 4.
        l = {0xF0D5C0, 0xD0D0D0, Bun, 0, 0xE9A3B8, 0x7A9A4A, 0x6E4B2A};
        l.coat = 0xD4A017, l.glasses = G::Round, l.chain = 0x8B5E3C;
        add(4, "Nan", l);
        l = {0x9A6B4B, 0x141414, Bob, 0, 0xF2C200, 0x2C3E50, 0xECF0F1};
        l.streak = 0x8E44AD, l.hoops = true;
        add(4, "Priya", l);
        l = {0xC89B7B, 0x2A1A12, Curls, 2, 0xB03A2E, 0x34495E, 0x5D4037};
        l.beard = B::Short;
        add(4, "Devu", l);
        l = {0xF3DCC8, 0xE2C48E, Short, 2, 0xFFFFFF, 0x1F3A66, 0x111111};
        l.coat = 0x1F3A66, l.glasses = G::Sunglasses;
        add(4, "Rodadeve", l);
        l = {0xF7DDD0, 0xF4ECC2, Ponytail, 1, 0xD81B60, 0xD81B60, 0xF8BBD0};
        l.hoops = true, l.chain = 0xF5F5F5;
        add(4, "Vodiza", l);
        // Story 5.
        l = {0xF6D5C3, 0xC1440E, Bob, 2, 0x556B2F, 0x6B5B3E, 0x4E342E};
        l.glasses = G::Round, l.chain = 0x222222;
        add(5, "Theo", l);
        l = {0x5A3A25, 0x161616, Braids, 2, 0xC0392B, 0x2D3436, 0x3E2723};
        l.hat = H::Headlamp, l.hatColor = 0x333333;
        add(5, "Juno", l);
        l = {0xD9C2A8, 0x9E9E9E, Long, 2, 0x3E3B32, 0x2E2B24, 0x1E1B16};
        // A beard has no colour of its own: this one comes out in the look's hair grey, 0x9E9E9E.
        l.coat = 0x3B3A30, l.longCoat = true, l.beard = B::Long, l.hat = H::WideBrim, l.hatColor = 0x2E2A22;
        add(5, "Silas", l);
        l = {0xEEF2F5, 0x2B2B33, Long, 0, 0x8A8F96, 0x6D7278, 0xEEF2F5};
        l.hat = H::Ribbon, l.hatColor = 0x6A8CAF, l.glow = true;
        add(5, "Wren", l);
        // Story 6.
        l = {0xF1DCCD, 0xF2F2F2, Bun, 0, 0x1C1C1C, 0x3A3A3A, 0x111111};
        l.coat = 0x4A1942, l.glasses = G::HalfMoon, l.chain = 0xF5F1E6;
        add(6, "Isadora", l);
        l = {0xEBD3C0, 0x3A3A3A, Bob, 2, 0x37474F, 0x263238, 0x111111};
        l.streak = 0xC8C8C8, l.hat = H::Scarf, l.hatColor = 0xB0413E, l.hoops = true;
        add(6, "Celia", l);
        l = {0xC99A6E, 0x2B2B2B, Short, 2, 0xF5F0E6, 0x2B2B2B, 0x3E2723};
        l.coat = 0x8D2B2B, l.beard = B::Short, l.chain = 0xD4AF37;
        add(6, "Rafael", l);
        l = {0xD9B08C, 0x9E9E9E, Bun, 0, 0x2E4B3A, 0x1E3327, 0x3E2723};
        l.apron = true;
        add(6, "Marta", l);
        l = {0x8D5A3B, 0x121212, Short, 2, 0x9E9E9E, 0x263238, 0x222222};
        l.coat = 0x2B3A5C, l.beard = B::Stubble;
        add(6, "Daniel", l);
        // Story 7.
        l = {0xE0B894, 0x3B2A1E, Twists, 2, 0xF2EBDD, 0x3B4A5A, 0x5D4037};
        l.coat = 0x6D4C41, l.longCoat = true, l.hat = H::Scarf, l.hatColor = 0x2E7D5B, l.beard = B::Stubble;
        add(7, "Ezra", l);
        l = {0xF3D9C6, 0xD8B35A, Short, 2, 0xFFFFFF, 0x1F3A66, 0x1B1B1B};
        l.coat = 0x1F3A66, l.tie = 0x8E2430;
        add(7, "Adrian", l);
        l = {0xA86B4A, 0x141414, Long, 1, 0xF48FB1, 0x3949AB, 0xF5F5F5};
        l.hat = H::Headband, l.hatColor = 0xF4C430, l.hoops = true, l.apron = true;
        add(7, "Noor", l);
        l = {0xF1D9C9, 0xEDEDED, Bun, 0, 0x6A1B9A, 0x4A148C, 0x3E2723};
        l.coat = 0xC5A880, l.glasses = G::HalfMoon, l.chain = 0xD4AF37;
        add(7, "Vera", l);
        // Story 10.
        l = {0xC8A07E, 0x1E1A17, Twists, 2, 0x3C3F44, 0x2B3A55, 0x5D4037};
        l.coat = 0x243B5A, l.beard = B::Stubble;
        add(10, "Ezra", l);
        l = {0x8D5B3E, 0x141414, Curls, 2, 0xF48FB1, 0x4F6D9A, 0xFAFAFA};
        l.hat = H::Headband, l.hatColor = 0xE91E63, l.hoops = true;
        add(10, "Tess", l);
        l = {0xF3DCCB, 0xEDEDED, Bun, 0, 0xE1BEE7, 0x6A1B9A, 0x4E342E};
        l.coat = 0xB39DDB, l.glasses = G::Round, l.chain = 0xFAFAFA;
        add(10, "Gloria", l);
        l = {0xF3DCC8, 0xE8C872, Short, 2, 0xFFFFFF, 0x2B2B2B, 0x111111};
        l.coat = 0xC19A6B, l.longCoat = true, l.tie = 0xD4AF37, l.chain = 0xD4AF37;
        add(10, "Victor", l);
        // Story 11.
        l = {0x9C6B4E, 0x141414, Twists, 2, 0xFFFFFF, 0x222222, 0x111111};
        l.coat = 0x5B7DB1;
        add(11, "Kai", l);
        l = {0xF3D2BE, 0xC1440E, Short, 2, 0x333333, 0x2B3A55, 0x3E2723};
        l.coat = 0xC62828;
        add(11, "Jonah", l);
        l = {0xC89B7B, 0x141414, Bob, 1, 0x8E24AA, 0x111111, 0x111111};
        l.glasses = G::Round;
        add(11, "Lena", l);
        l = {0xEAD7CC, 0x111111, Short, 2, 0x222222, 0x1B1B1B, 0x111111};
        l.coat = 0x1A1A1A, l.beard = B::Stubble, l.chain = 0xC0C0C0;
        add(11, "Dex", l);
        l = {0x5A3825, 0xCFCFCF, Bun, 0, 0xF9A825, 0xE65100, 0x5D4037};
        l.hoops = true;
        add(11, "Marisol", l);
        // Story 12.
        l = {0xC68E5A, 0x141414, Short, 2, 0xFFFFFF, 0x1B1B1B, 0xF5F5F5};
        l.coat = 0xC62828, l.streak = 0xF1E3A0, l.chain = 0xC0C0C0;
        add(12, "Zaviro", l);
        l = {0xF6D2BE, 0xE8762B, Curls, 1, 0xF9A825, 0x4F6D9A, 0xFFFFFF};
        add(12, "Dezi", l);
        l = {0xEBD3C0, 0xC0C0C0, Bob, 2, 0x1C1C1C, 0x37474F, 0x111111};
        l.coat = 0x37474F, l.chain = 0x222222;
        add(12, "Vadora", l);
        l = {0x5A3825, 0xC2185B, Long, 0, 0xAD1457, 0xF5C542, 0xD4AF37};
        l.glasses = G::Sunglasses, l.hoops = true;
        add(12, "Ivez", l);
        l = {0xD9A57C, 0x4E342E, Short, 2, 0x8D6E63, 0x5D4037, 0x3E2723};
        l.coat = 0x8F8A5A, l.beard = B::Stubble, l.hat = H::Beanie, l.hatColor = 0x6D4C41, l.chain = 0x222222;
        add(12, "Rudo", l);
        // Story 13.
        l = {0xB07A52, 0x2B1B12, Curls, 2, 0xF7F4EC, 0xD8C3A0, 0x8D6E4A};
        l.beard = B::Stubble, l.chain = 0xC8A165;
        add(13, "Rafe", l);
        l = {0xF3D9C4, 0xE6C677, Short, 2, 0xFFFFFF, 0x757575, 0x3E2723};
        l.coat = 0x1A2A4A, l.glasses = G::Sunglasses, l.chain = 0xD4AF37;
        add(13, "Julian", l);
        l = {0xE3C3A0, 0xC8C8C8, Bun, 2, 0xF3EBDD, 0xEFE6D6, 0x8D6E63};
        l.coat = 0xEDE3D1, l.chain = 0xF5F5F0, l.hoops = true;
        add(13, "Odile", l);
        l = {0xE2B48C, 0xF3ECD8, Long, 0, 0xF06292, 0xF8BBD0, 0xFFFFFF};
        l.glasses = G::Sunglasses, l.hat = H::WideBrim, l.hatColor = 0xE8D29A, l.hoops = true;
        add(13, "Sienna", l);
        l = {0x8D5A3B, 0x151515, Bun, 2, 0xFFFFFF, 0x1B1B1B, 0x111111};
        l.coat = 0x26A69A, l.hat = H::Ribbon, l.hatColor = 0xE53935;
        add(13, "Mila", l);
        // Story 14.
        l = {0xF3D9C6, 0x9A6B55, Bun, 0, 0x8A8A8A, 0x6E6E6E, 0x4E342E};
        l.coat = 0xB39DDB, l.glasses = G::HalfMoon, l.chain = 0xBDBDBD;
        add(14, "Ruth", l);
        l = {0xC8966C, 0x2A1D15, Short, 2, 0x2E7D6B, 0x37474F, 0xECEFF1};
        l.hat = H::Headband, l.hatColor = 0x212121;
        add(14, "Nico", l);
        l = {0xF0D8C8, 0xEEEEEE, Braid, 0, 0x5E7D4A, 0x4E5E3A, 0x3E2723};
        l.coat = 0x6D4C41, l.chain = 0x8D6E63;
        add(14, "Agnes", l);
        l = {0xDCE6EC, 0x1E1E24, Long, 0, 0xF2F2EE, 0xDADAD2, 0xDCE6EC};
        l.glow = true;
        add(14, "Mira", l);
        l = {0xE8C9B0, 0xA8A8A8, Short, 2, 0x151515, 0x151515, 0x111111};
        l.coat = 0x1A1A1A, l.longCoat = true, l.beard = B::Short, l.tie = 0xF5F5F5, l.bowTie = true,
        l.chain = 0xC0C0C0;
        add(14, "Marek", l);
        return m;
    }();
    return list;
}

Color hex(uint32_t v) { return Color::hex(v); }

// Paints the shape twice, first grown by width in a dark shade, then at its own size in fill,
// which leaves a rim of that width. darker(0.45f) keeps 55% of each channel, so 200 becomes 110.
// fill should be opaque, or the dark layer shows through it. Parts meant to share one rim must be
// united before the call.
void outlined(Canvas& c, const Shape& s, Color fill, float width = 3) {
    c.paint(s.grown(width), fill.darker(0.45f));
    c.paint(s, fill);
}

// Hair the heroine's cuts do not have, drawn over a hairless figure.
void extraHairBack(Canvas& c, int hair, Color colour) {
    if (hair == Braid) {
        Shape braid = Shape::circle({392, 420}, 22);
        // y runs 440, 476 and so on to 728: nine beads drifting right by 0.04 per pixel of drop,
        // from x 396 to about 407.5. Uniting them first gives the braid one rim instead of a line
        // round each bead.
        for (float y = 440; y <= 760; y += 36)
            braid = braid.unite(Shape::circle({396 + (y - 440) * 0.04f, y}, 20));
        outlined(c, braid, colour);
    }
    if (hair == Braids) {
        Shape braids = Shape::ellipse({186, 300}, 11, 17);
        // Two strands a side, each of 15 beads from y 300 to 720. The drift takes its sign from
        // the side, so the strands spread outward: the one at 186 ends at 173.4, the one at 414 at
        // 426.6.
        for (float x : {186.0f, 206.0f, 394.0f, 414.0f})
            for (float y = 300; y <= 720; y += 30)
                braids =
                    braids.unite(Shape::ellipse({x + (y - 300) * (x < kAxis ? -0.03f : 0.03f), y}, 11, 17));
        outlined(c, braids, colour, 2);
    }
}

// Draws the hair that lies in front of the head, so it must run after the body. The cuts other
// than Bald start from one cap, an ellipse cut off at y 240 to stay above the eyes at y 262, and
// unite their own pieces with it before outlining.
void extraHairFront(Canvas& c, int hair, Color colour) {
    Shape cap = Shape::ellipse({kAxis, 214}, 108, 86).intersect(Shape::rect(150, 100, 300, 140));
    switch (hair) {
        case Short:
            outlined(c,
                     cap.unite(Shape::ellipse({214, 246}, 16, 40)).unite(Shape::ellipse({386, 246}, 16, 40)),
                     colour);
            c.paint(Shape::polyline({{250, 150}, {236, 196}}, 3).symmetric(kAxis), colour.lighter(0.25f));
            break;
        case Bun:
            outlined(c, Shape::circle({kAxis, 126}, 50).unite(cap), colour);
            c.paint(Shape::ring({kAxis, 126}, 30, 4), colour.darker(0.2f));
            break;
        case Braid:
        case Braids:
            outlined(c,
                     cap.unite(Shape::ellipse({206, 250}, 14, 46)).unite(Shape::ellipse({394, 250}, 14, 46)),
                     colour);
            c.paint(Shape::capsule({kAxis, 130}, {kAxis, 200}, 2.5f), colour.darker(0.3f));
            break;
        case Twists: {
            Shape s = cap;
            // Eight circles from x 206 to 388, set lower the farther they are from the axis: y is
            // 192.9 at 206 but 163.5 at 310, so the row arches over the head.
            for (float x = 206; x <= 394; x += 26)
                s = s.unite(Shape::circle({x, 160 + std::abs(x - kAxis) * 0.35f}, 18));
            outlined(c, s, colour);
            break;
        }
        case Bald:
            outlined(c, Shape::ellipse({204, 268}, 12, 30).unite(Shape::ellipse({396, 268}, 12, 30)), colour);
            break;
        default:
            break;
    }
}

void glasses(Canvas& c, Glasses kind) {
    // Lens centres, 38 to each side of the axis; the styles other than Sunglasses are built around
    // them.
    const Point l{262, 262}, r{338, 262};
    const Color frame = Color::hex(0x2B2B2B);
    switch (kind) {
        case Glasses::Round:
            for (Point e : {l, r}) c.paint(Shape::ring(e, 33, 4), frame);
            // With radius 33 the rings reach x 295 and 305, and the bridge spans exactly that gap.
            c.paint(Shape::capsule({295, 258}, {305, 258}, 2.5f), frame);
            break;
        case Glasses::HalfMoon:
            // The clipping box starts 4 below the lens centre, so only the lower arc of each ring
            // remains.
            for (Point e : {l, r})
                c.paint(Shape::ring(e, 32, 4).intersect(Shape::rect(e.x - 40, e.y + 4, 80, 40)),
                        Color::hex(0x9A7B3A));
            c.paint(Shape::polyline({{230, 280}, {214, 360}, {kAxis, 420}, {386, 360}, {370, 280}}, 1.5f),
                    Color::hex(0xBFA14A));
            break;
        case Glasses::Square:
            for (Point e : {l, r})
                c.paint(Shape::roundRect(e.x - 32, e.y - 24, 64, 48, 8)
                            .subtract(Shape::roundRect(e.x - 28, e.y - 20, 56, 40, 6)),
                        frame);
            break;
        case Glasses::Sunglasses:  // pushed up on the head
            for (float x : {262.0f, 338.0f})
                c.paint(Shape::roundRect(x - 30, 150, 60, 34, 14), Color::hex(0x1C1C1C));
            // The lenses cover x 232 to 292 and 308 to 368, so a bar 16 wide just joins them.
            c.paint(Shape::rect(292, 160, 16, 6), Color::hex(0x1C1C1C));
            break;
        default:
            break;
    }
}

// Paints over the finished face. clearMouth is cut out of each kind, so the mouth drawings the
// stage lays on top have bare skin under them.
void beard(Canvas& c, Beard kind, Color hair) {
    Shape jaw = Shape::ellipse({kAxis, 338}, 96, 58).intersect(Shape::rect(190, 300, 220, 100));
    Shape clearMouth = Shape::ellipse({kAxis, 331}, 30, 16);
    switch (kind) {
        case Beard::Stubble:
            // Stubble is a quarter-opaque tint held to the head's own outline; Short, below, is
            // solid and may stand out up to 10 beyond it.
            c.paint(jaw.subtract(clearMouth).intersect(Figure::headShape()), hair.withAlpha(0.25f));
            break;
        case Beard::Short:
            c.paint(jaw.subtract(clearMouth).intersect(Figure::headShape().grown(10)), hair);
            break;
        case Beard::Long: {
            Path p({214, 300});
            // Runs down the left to the tip at y 600 and back up the right. Cutting away
            // everything above y 312 then gives the beard a level top edge.
            p.curveTo({214, 420}, {260, 560}, {kAxis, 600}).curveTo({340, 560}, {386, 420}, {386, 300});
            outlined(c, p.shape().subtract(clearMouth).subtract(Shape::rect(150, 0, 300, 312)), hair, 2);
            c.paint(Shape::polyline({{kAxis, 380}, {kAxis, 560}}, 2), hair.darker(0.25f));
            break;
        }
        default:
            break;
    }
}

void hat(Canvas& c, Hat kind, Color colour) {
    switch (kind) {
        case Hat::Beanie:
            // The dome is cut off flat at y 204; the cuff, y 188 to 218, is painted afterwards and
            // hides that edge.
            outlined(c, Shape::ellipse({kAxis, 196}, 112, 80).intersect(Shape::rect(150, 100, 300, 104)),
                     colour);
            outlined(c, Shape::roundRect(186, 188, 228, 30, 12), colour.darker(0.15f));
            break;
        case Hat::WideBrim:
            // The brim goes first so that the crown covers its middle and appears to rise out of
            // it.
            outlined(c, Shape::ellipse({kAxis, 186}, 180, 26), colour);
            outlined(c, Shape::roundRect(220, 96, 160, 96, 30), colour);
            c.paint(Shape::rect(220, 166, 160, 14), colour.lighter(0.2f));
            break;
        case Hat::Headband:
            c.paint(Shape::ring({kAxis, 250}, 110, 12).intersect(Shape::rect(150, 120, 300, 80)), colour);
            break;
        case Hat::Ribbon:
            c.paint(Shape::ellipse({368, 170}, 22, 12).unite(Shape::ellipse({404, 176}, 22, 12)),
                    colour.withAlpha(0.8f));
            c.paint(Shape::circle({386, 174}, 8), colour.darker(0.2f));
            break;
        case Hat::Headlamp:
            c.paint(Shape::ring({kAxis, 250}, 110, 10).intersect(Shape::rect(150, 140, 300, 70)), colour);
            outlined(c, Shape::roundRect(276, 150, 48, 32, 8), Color::hex(0xF1C40F));
            c.paint(Shape::circle({kAxis, 166}, 10), Color::hex(0xFFF9C4));
            break;
        case Hat::Scarf:
            outlined(c,
                     Shape::roundRect(232, 410, 136, 40, 18).unite(Shape::roundRect(320, 430, 34, 140, 14)),
                     colour);
            break;
        default:
            break;
    }
}

// An open jacket over the outfit: two panels down from the shoulders, sleeves over the arms.
void coat(Canvas& c, Color colour, bool longCoat) {
    float bottom = longCoat ? 1080 : 760;
    // Both arm sections share the point (182, 684), so the sleeve narrows from 28 to 24 without a
    // gap at the elbow.
    Shape sleeves =
        Shape::capsule({212, 470}, {182, 684}, 28).unite(Shape::capsule({182, 684}, {174, 850}, 24));
    sleeves = sleeves.symmetric(kAxis);
    // The left panel; its inner edge is at x 268 at the collar, 276 at y 560 and 262 at the hem.
    // Mirrored, it leaves an opening 48 to 76 wide where the outfit shows. The panels are painted
    // after the sleeves to cover their tops at the shoulders.
    Path left({268, 430});
    left.lineTo({206, 446})
        .curveTo({192, 520}, {206, 600}, {214, 700})
        .lineTo({206, bottom})
        .lineTo({262, bottom})
        .lineTo({276, 560});
    Shape panels = left.shape().symmetric(kAxis);
    outlined(c, sleeves, colour);
    outlined(c, panels, colour);
    c.paint(Shape::polygon({{268, 430}, {300, 470}, {282, 520}}).symmetric(kAxis),
            colour.darker(0.18f));  // lapels
}

// Paints one figure from back to front; the order of the blocks is the layering. Glow and back
// hair have to precede the body, the coat goes over the apron, tie and chain over the coat, and
// the hat over everything. The canvas is not cleared first, so earlier content stays behind the
// figure.
void drawLook(Canvas& c, const Look& l) {
    FigureLook look;
    look.skin = hex(l.skin);
    look.hair = hex(l.hair);
    // Cuts 0 to 3 are Figure's own; for later ones the body is drawn without hair and the two
    // extraHair functions add it around that call. The test relies on the enum's order, so a new
    // extra cut belongs after Curls.
    const bool ownHair = l.hair2 <= Curls;
    look.hairStyle = ownHair ? l.hair2 : 1;
    look.dress.style = l.outfit;
    look.dress.main = hex(l.main);
    look.dress.trim = hex(l.trim);
    look.dress.shoes = hex(l.shoes);
    if (l.glow) {
        // The two ellipses overlap, so the light grows inward: alpha 0.18 near the edge, about
        // 0.31 where both lie (1 - 0.82 x 0.84). The larger one spans y 10 to 1390, just inside
        // the canvas.
        c.paint(Shape::ellipse({kAxis, 700}, 290, 690), Color::hex(0xBFE6FF).withAlpha(0.18f));
        c.paint(Shape::ellipse({kAxis, 700}, 250, 650), Color::hex(0xDFF3FF).withAlpha(0.16f));
    }
    if (!ownHair) extraHairBack(c, l.hair2, look.hair);
    Figure::drawStageBody(c, look, ownHair);
    if (!ownHair) extraHairFront(c, l.hair2, look.hair);
    if (l.streak)
        c.paint(Shape::capsule({236, 190}, {214, 300}, 9).intersect(Figure::headShape().grown(30)),
                hex(l.streak));
    if (l.apron) {
        outlined(c, Shape::roundRect(236, 520, 128, 420, 14), Color::hex(0xF3E5C8));
        c.paint(Shape::capsule({250, 520}, {280, 440}, 4).symmetric(kAxis), Color::hex(0xE0CFA8));
    }
    if (l.coat) coat(c, hex(l.coat), l.longCoat);
    if (l.tie) {
        if (l.bowTie)
            c.paint(Shape::polygon({{kAxis, 456}, {270, 440}, {270, 472}}).symmetric(kAxis), hex(l.tie));
        else
            outlined(c, Shape::polygon({{290, 452}, {310, 452}, {316, 600}, {kAxis, 624}, {284, 600}}),
                     hex(l.tie), 2);
    }
    // Cutting the ring at its centre height, y 470, leaves the lower half: the chain hangs between
    // x 244 and 356 and dips to 526.
    if (l.chain)
        c.paint(Shape::ring({kAxis, 470}, 56, 3).intersect(Shape::rect(220, 470, 160, 100)), hex(l.chain));
    if (l.hoops)
        for (float x : {202.0f, 398.0f}) c.paint(Shape::ring({x, 312}, 12, 3), Color::hex(0xE5C15A));
    beard(c, l.beard, look.hair);
    glasses(c, l.glasses);
    hat(c, l.hat, hex(l.hatColor));
}

}  // namespace

// Finds the row by story and ID and paints it straight onto the caller's canvas. Without a match
// the canvas is left untouched.
bool CastArt::drawMember(Canvas& canvas, int story, const std::string& id) {
    for (const Member& m : members())
        if (m.story == story && id == m.id) {
            drawLook(canvas, m.look);
            return true;
        }
    return false;
}

// Goes through the manifests rather than the table, so a look no manifest names is simply not
// added. A member without a look is reported and skipped, and the others are still registered.
void CastArt::addTo(ArtCatalog& catalog, const std::map<int, StoryManifest>& manifests,
                    std::vector<std::string>& missing) {
    for (const auto& [story, manifest] : manifests)
        for (const StoryManifest::Entry& member : manifest.cast) {
            std::string name = "S" + std::to_string(story) + "_" + member.id + "_Body";
            const Look* look = nullptr;
            for (const Member& m : members())
                if (m.story == story && member.id == m.id) look = &m.look;
            if (!look) {
                missing.push_back(name + ": story " + std::to_string(story) +
                                  "'s manifest names the cast member " + member.id +
                                  ", who has no look in the art code (add one to app/tools/CastArt.cpp)");
                continue;
            }
            // The callback holds its own copy of the Look, so it needs none of this loop's locals
            // when the catalog calls it.
            Look l = *look;
            catalog.add(name, Figure::kWidth, Figure::kHeight,
                        [l](Canvas& c, TextPainter&) { drawLook(c, l); });
        }
}

}  // namespace art
