/*
 * Paints the findable objects as small flat pictures, together with three markers for the search,
 * and registers them in the art catalog. A single table maps each object's name to a function that
 * draws it; the name list, the lookup by name and the registration all read that table, so a new
 * entry there reaches all of them. Catalog names are derived from object names by dropping the
 * spaces. The catalog receives callbacks rather than finished pixels, and an object's callback
 * looks its drawing up again by name. The markers sit outside the table, so they are neither
 * listed nor drawable by name.
 */
#include "app/tools/HiddenObjectIcons.h"

#include <cmath>
#include <functional>
#include <map>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Canvas.h"

namespace art {

namespace {

using Draw = std::function<void(Canvas&)>;
constexpr float kPi = 3.14159265f;

Color hex(uint32_t c) { return Color::hex(c); }
// Paints a shape with a darker outline, the flat style of the game's art.
void outlined(Canvas& c, const Shape& s, Color fill, float line = 5) {
    // The grown shape is painted whole, not just as a rim, and the fill then covers its middle.
    // With a translucent fill the dark copy would show through, so see-through parts such as
    // lenses use paint directly. Two overlapping parts outlined one after the other get a line
    // where they meet; parts joined with unite first share one outline around both.
    c.paint(s.grown(line), fill.darker(0.45f));
    c.paint(s, fill);
}

// Builds the table on the first call and returns the same object from then on, so references and
// iterators into it stay valid while the program runs. Being a std::map, it is ordered by name
// whatever the order written here, and of two entries with an equal key only one would be kept,
// without an error. The drawings use fixed coordinates between 0 and 200, with y growing downward,
// and none asks the canvas for its size. Later paints cover earlier ones, so the order of the
// statements in an entry matters.
const std::map<std::string, Draw>& drawings() {
    static const std::map<std::string, Draw> d = {
        {"Umbrella",
         [](Canvas& c) {
             // The rectangle spans y 15 to 100 and the circle's centre lies at y 100, so the
             // intersection keeps just the upper half of the disc.
             Shape canopy = Shape::circle({100, 100}, 80).intersect(Shape::rect(10, 15, 180, 85));
             outlined(c, canopy, hex(0xE0557F));
             for (float x : {60.0f, 100.0f, 140.0f})
                 c.paint(Shape::capsule({100, 22}, {x, 98}, 2), hex(0x9E2F52));
             c.paint(Shape::rect(96, 98, 8, 70), hex(0x3B3B3B));
             // Only the part of the ring below y 168 is kept, where the shaft ends. Its centre at
             // x 88 plus the radius 12 gives x 100, the middle of the shaft, so the hook joins on
             // there.
             c.paint(Shape::ring({88, 168}, 12, 7).intersect(Shape::rect(70, 168, 40, 30)), hex(0x3B3B3B));
         }},
        {"Key",
         [](Canvas& c) {
             outlined(c, Shape::ring({60, 100}, 32, 14), hex(0xF2C94C));
             outlined(c, Shape::rect(88, 93, 90, 14), hex(0xF2C94C));
             outlined(c, Shape::rect(150, 107, 10, 22).unite(Shape::rect(168, 107, 10, 16)), hex(0xF2C94C));
         }},
        {"Clock",
         [](Canvas& c) {
             outlined(c, Shape::circle({100, 100}, 75), hex(0x6D9DC5));
             c.paint(Shape::circle({100, 100}, 60), hex(0xFFFDF5));
             for (int i = 0; i < 12; ++i) {
                 // Angles are measured clockwise from the top, which is why sine goes with x and a
                 // subtracted cosine with y. For i = 0 the dot lands at (100, 50), for i = 3 the
                 // angle is a quarter turn and the dot lands at (150, 100).
                 float a = static_cast<float>(i) * kPi / 6;
                 c.paint(Shape::circle({100 + 50 * std::sin(a), 100 - 50 * std::cos(a)}, 4), hex(0x33415C));
             }
             c.paint(Shape::capsule({100, 100}, {100, 58}, 4), hex(0x33415C));
             c.paint(Shape::capsule({100, 100}, {130, 112}, 4), hex(0x33415C));
         }},
        {"Book",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(40, 40, 120, 130, 8), hex(0x2E86AB));
             c.paint(Shape::rect(40, 150, 120, 16), hex(0xF5F0E1));
             c.paint(Shape::rect(60, 40, 12, 110), hex(0x1B5E7A));
             c.paint(Shape::roundRect(85, 70, 60, 24, 4), hex(0xF5F0E1));
         }},
        {"Glasses",
         [](Canvas& c) {
             outlined(c, Shape::ring({62, 105}, 34, 8), hex(0x3B2F2F));
             outlined(c, Shape::ring({138, 105}, 34, 8), hex(0x3B2F2F));
             // The lenses are translucent, so they are painted without an outline; otherwise a
             // dark disc would tint the glass.
             c.paint(Shape::circle({62, 105}, 28), hex(0xBFE3F7).withAlpha(0.7f));
             c.paint(Shape::circle({138, 105}, 28), hex(0xBFE3F7).withAlpha(0.7f));
             c.paint(Shape::capsule({90, 98}, {110, 98}, 4), hex(0x3B2F2F));
             c.paint(Shape::capsule({28, 100}, {12, 88}, 4), hex(0x3B2F2F));
             c.paint(Shape::capsule({172, 100}, {188, 88}, 4), hex(0x3B2F2F));
         }},
        {"Camera",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(30, 65, 140, 95, 14), hex(0x4A4E69));
             outlined(c, Shape::roundRect(70, 48, 50, 24, 6), hex(0x4A4E69));
             c.paint(Shape::circle({100, 112}, 34), hex(0x22223B));
             c.paint(Shape::circle({100, 112}, 22), hex(0x6D9DC5));
             c.paint(Shape::circle({92, 104}, 6), hex(0xFFFFFF));
             c.paint(Shape::roundRect(140, 75, 18, 10, 3), hex(0xF2C94C));
         }},
        {"Headphones",
         [](Canvas& c) {
             // The band is cut off at y 110 while the ear cups start at y 100. Painting the cups
             // afterwards hides both cut ends.
             outlined(c, Shape::ring({100, 105}, 62, 12).intersect(Shape::rect(20, 30, 160, 80)),
                      hex(0x22223B));
             outlined(c, Shape::roundRect(30, 100, 34, 60, 12), hex(0xE0557F));
             outlined(c, Shape::roundRect(136, 100, 34, 60, 12), hex(0xE0557F));
         }},
        {"Lipstick",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(75, 105, 50, 70, 6), hex(0xD4AF37));
             outlined(c, Shape::rect(82, 75, 36, 34), hex(0xB8B8B8));
             outlined(c, Shape::polygon({{84, 76}, {84, 40}, {116, 28}, {116, 76}}), hex(0xC0392B));
         }},
        {"Mirror",
         [](Canvas& c) {
             outlined(c, Shape::ellipse({100, 80}, 48, 58), hex(0xD4AF37));
             c.paint(Shape::ellipse({100, 80}, 38, 48), hex(0xCFE8F5));
             c.paint(Shape::capsule({82, 60}, {96, 46}, 5), hex(0xFFFFFF).withAlpha(0.8f));
             // The handle begins at y 136, just above the frame's lower edge at y 138, and comes
             // last so that it overlaps the frame without a gap.
             outlined(c, Shape::roundRect(92, 136, 16, 52, 6), hex(0xD4AF37));
         }},
        {"Rose",
         [](Canvas& c) {
             // The stem reaches up to y 90, inside the bloom, which covers y 31 to 99. It must be
             // painted before the bloom to look attached behind it.
             c.paint(Shape::capsule({100, 90}, {104, 185}, 5), hex(0x2E7D32));
             outlined(c, Shape::ellipse({124, 140}, 20, 9), hex(0x43A047), 3);
             outlined(c, Shape::circle({100, 65}, 34), hex(0xC62828));
             c.paint(Shape::ring({100, 65}, 18, 5), hex(0x8E1B1B));
             c.paint(Shape::circle({100, 65}, 6), hex(0x8E1B1B));
         }},
        {"Candle",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(72, 70, 56, 110, 8), hex(0xFFF3D6));
             c.paint(Shape::rect(98, 52, 4, 20), hex(0x3B3B3B));
             outlined(c, Shape::ellipse({100, 38}, 12, 20), hex(0xFFB300), 3);
             c.paint(Shape::ellipse({100, 44}, 5, 9), hex(0xFFF59D));
         }},
        {"Teddy Bear",
         [](Canvas& c) {
             Color fur = hex(0xA0693A);
             // Ears, body and head are painted from back to front: the head hides the inner parts
             // of the ears and the top of the body, and its outline separates it from both.
             outlined(c, Shape::circle({62, 38}, 18).unite(Shape::circle({138, 38}, 18)), fur);
             outlined(c, Shape::ellipse({100, 140}, 55, 50), fur);
             outlined(c, Shape::circle({100, 72}, 45), fur);
             c.paint(Shape::ellipse({100, 88}, 20, 15), hex(0xE0B07A));
             c.paint(Shape::circle({84, 64}, 6).unite(Shape::circle({116, 64}, 6)), hex(0x2B1B10));
             c.paint(Shape::circle({100, 82}, 6), hex(0x2B1B10));
             c.paint(Shape::ellipse({100, 150}, 28, 24), hex(0xE0B07A));
         }},
        {"Guitar",
         [](Canvas& c) {
             outlined(c, Shape::rect(94, 10, 12, 100), hex(0x6B4226));
             // The two circles overlap between y 96 and 126. Uniting them before outlining avoids
             // a dark line across the waist, and painting them after the neck hides the neck's
             // lower end.
             outlined(c, Shape::circle({100, 140}, 44).unite(Shape::circle({100, 96}, 30)), hex(0xE08E45));
             c.paint(Shape::circle({100, 130}, 14), hex(0x3B2314));
             c.paint(Shape::rect(84, 160, 32, 8), hex(0x3B2314));
             outlined(c, Shape::roundRect(88, 6, 24, 20, 4), hex(0x3B2314), 3);
         }},
        {"Hat",
         [](Canvas& c) {
             outlined(c, Shape::ellipse({100, 140}, 88, 24), hex(0x5D4037));
             // Painted after the brim so that the crown stands in front of it; the band below has
             // no outline because it spans exactly the crown's width, x 55 to 145.
             outlined(c, Shape::roundRect(55, 60, 90, 82, 18), hex(0x5D4037));
             c.paint(Shape::rect(55, 115, 90, 16), hex(0xE0557F));
         }},
        {"Shoe",
         [](Canvas& c) {
             outlined(c, Shape::polygon({{30, 150}, {30, 80}, {75, 80}, {110, 120}, {170, 128}, {172, 152}}),
                      hex(0xE0557F));
             c.paint(Shape::rect(30, 150, 142, 12), hex(0x3B2F2F));
             c.paint(Shape::rect(150, 150, 10, 30), hex(0x3B2F2F));
             for (float x : {70.0f, 85.0f, 100.0f})
                 c.paint(Shape::capsule({x, 100}, {x + 10, 112}, 3), hex(0xFFFFFF));
         }},
        {"Necklace",
         [](Canvas& c) {
             // The rectangle starts at the ring's centre height, y 70, so only the hanging lower
             // half of the chain remains.
             Shape chain = Shape::ring({100, 70}, 55, 5).intersect(Shape::rect(30, 70, 140, 70));
             c.paint(chain, hex(0xD4AF37));
             // The upper bound is inclusive so that both ends of the chain get a bead, nine in
             // all. The angle runs over half a turn: i = 0 gives (155, 70), i = 4 the lowest point
             // (100, 125) and i = 8 gives (45, 70). The radius 55 has to match the ring above, or
             // the beads leave the chain.
             for (int i = 0; i <= 8; ++i) {
                 float a = kPi * static_cast<float>(i) / 8;
                 c.paint(Shape::circle({100 + 55 * std::cos(a), 70 + 55 * std::sin(a)}, 5), hex(0xFFFFFF));
             }
             outlined(c, Shape::polygon({{100, 130}, {122, 150}, {100, 185}, {78, 150}}), hex(0x4FC3F7), 4);
         }},
        {"Ring",
         [](Canvas& c) {
             outlined(c, Shape::ring({100, 125}, 45, 12), hex(0xD4AF37));
             // The stone reaches down to y 88 and the band's top lies near y 80, so painting the
             // stone last seats it over the band.
             outlined(c, Shape::polygon({{100, 30}, {126, 55}, {100, 88}, {74, 55}}), hex(0xB3E5FC), 4);
         }},
        {"Wallet",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(30, 55, 140, 100, 12), hex(0x795548));
             outlined(c, Shape::roundRect(105, 85, 70, 40, 10), hex(0x5D4037));
             c.paint(Shape::circle({125, 105}, 7), hex(0xF2C94C));
             c.paint(Shape::rect(40, 48, 80, 10), hex(0x81C784));
         }},
        {"Phone",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(60, 20, 80, 160, 14), hex(0x2B2D42));
             c.paint(Shape::roundRect(68, 36, 64, 120, 6), hex(0x8ECAE6));
             c.paint(Shape::circle({100, 168}, 6), hex(0x8D99AE));
             c.paint(Shape::roundRect(78, 50, 20, 20, 4).unite(Shape::roundRect(104, 50, 20, 20, 4)),
                     hex(0xFFFFFF));
         }},
        {"Coffee Cup",
         [](Canvas& c) {
             // Subtracting the rectangle, x 110 to 146, removes the side of the handle that would
             // lie behind the cup. The cup, painted next, reaches to x 150 and covers the cut
             // edges.
             outlined(c, Shape::ring({150, 105}, 22, 9).subtract(Shape::rect(110, 70, 36, 70)),
                      hex(0xFFFFFF));
             outlined(c, Shape::roundRect(50, 60, 100, 100, 14), hex(0xFFFFFF));
             c.paint(Shape::rect(50, 95, 100, 22), hex(0xE0557F));
             // The saucer comes after the cup and hides its rounded bottom, which ends at y 160.
             outlined(c, Shape::ellipse({100, 166}, 70, 12), hex(0xDDDDDD), 3);
             c.paint(Shape::capsule({85, 48}, {80, 25}, 4), hex(0xBBBBBB).withAlpha(0.8f));
             c.paint(Shape::capsule({110, 48}, {116, 22}, 4), hex(0xBBBBBB).withAlpha(0.8f));
         }},
        {"Cupcake",
         [](Canvas& c) {
             outlined(c, Shape::polygon({{50, 105}, {150, 105}, {135, 175}, {65, 175}}), hex(0xF2C94C));
             for (float x : {72.0f, 92.0f, 112.0f, 132.0f})
                 c.paint(Shape::rect(x, 110, 6, 62), hex(0xD9A62E));
             // The three circles become one shape before outlining, so the frosting has a single
             // contour. It is painted after the pleats and reaches y 123, which hides their upper
             // ends at y 110.
             outlined(c,
                      Shape::circle({75, 95}, 28)
                          .unite(Shape::circle({125, 95}, 28))
                          .unite(Shape::circle({100, 70}, 32)),
                      hex(0xF8BBD0));
             c.paint(Shape::circle({100, 36}, 10), hex(0xC62828));
         }},
        {"Perfume",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(50, 80, 100, 100, 20), hex(0xCE93D8));
             c.paint(Shape::roundRect(62, 95, 40, 70, 12), hex(0xFFFFFF).withAlpha(0.45f));
             outlined(c, Shape::rect(85, 55, 30, 28), hex(0xD4AF37));
             outlined(c, Shape::circle({100, 40}, 18), hex(0x7B1FA2));
         }},
        {"Scissors",
         [](Canvas& c) {
             outlined(c, Shape::polygon({{96, 100}, {108, 100}, {170, 20}, {160, 14}}), hex(0xB0BEC5), 4);
             // Mirror image of the blade above about x = 100: each x becomes 200 - x, so 170 turns
             // into 30. Change the two together to keep the scissors symmetrical.
             outlined(c, Shape::polygon({{104, 100}, {92, 100}, {30, 20}, {40, 14}}), hex(0xB0BEC5), 4);
             outlined(c, Shape::ring({72, 145}, 24, 10), hex(0xE53935));
             outlined(c, Shape::ring({128, 145}, 24, 10), hex(0xE53935));
             c.paint(Shape::circle({100, 100}, 6), hex(0x455A64));
         }},
        {"Paintbrush",
         [](Canvas& c) {
             outlined(c, Shape::capsule({150, 30}, {90, 110}, 10), hex(0xC62828));
             outlined(c, Shape::polygon({{82, 98}, {102, 118}, {92, 130}, {72, 110}}), hex(0xB0BEC5), 4);
             outlined(c, Shape::polygon({{72, 110}, {92, 130}, {50, 180}, {36, 168}}), hex(0x1976D2), 4);
         }},
        {"Trophy",
         [](Canvas& c) {
             Color gold = hex(0xF2C94C);
             // Both handles are full rings; the cup painted next covers their inner sides, so only
             // the outer curves remain visible.
             outlined(c, Shape::ring({55, 70}, 22, 8).unite(Shape::ring({145, 70}, 22, 8)), gold);
             outlined(c, Shape::polygon({{50, 30}, {150, 30}, {140, 90}, {115, 115}, {85, 115}, {60, 90}}),
                      gold);
             outlined(c, Shape::rect(90, 112, 20, 30), gold);
             outlined(c, Shape::roundRect(60, 140, 80, 34, 6), hex(0x6D4C41));
             c.paint(Shape::star({100, 65}, 20, 9, 5), hex(0xFFF8E1));
         }},
        {"Globe",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(60, 165, 80, 16, 6), hex(0x6D4C41));
             c.paint(Shape::rect(96, 140, 8, 28), hex(0x6D4C41));
             outlined(c, Shape::circle({100, 85}, 62), hex(0x4FC3F7));
             c.paint(Shape::ellipse({80, 70}, 26, 18).unite(Shape::ellipse({125, 105}, 22, 28)),
                     hex(0x66BB6A));
             // The ring's radius is 10 larger than the globe's 62, which leaves a gap around it.
             // The rectangle keeps only its lower left part, x 20 to 80 and y 85 to 165.
             c.paint(Shape::ring({100, 85}, 72, 5).intersect(Shape::rect(20, 85, 60, 80)), hex(0xD4AF37));
         }},
        {"Lamp",
         [](Canvas& c) {
             outlined(c, Shape::polygon({{60, 95}, {140, 95}, {122, 30}, {78, 30}}), hex(0xFFD54F));
             c.paint(Shape::rect(96, 95, 8, 70), hex(0x5D4037));
             outlined(c, Shape::ellipse({100, 172}, 44, 12), hex(0x5D4037));
         }},
        {"Letter",
         [](Canvas& c) {
             outlined(c, Shape::rect(30, 55, 140, 95), hex(0xFFF8E1));
             c.paint(Shape::polyline({{34, 60}, {100, 110}, {166, 60}}, 3), hex(0xBCAAA4));
             // The seal is centred just below the point where the flap lines meet, (100, 110), and
             // is painted last to cover that corner.
             c.paint(Shape::circle({100, 112}, 14), hex(0xC62828));
         }},
        {"Backpack",
         [](Canvas& c) {
             outlined(c, Shape::ring({100, 45}, 22, 8).intersect(Shape::rect(70, 15, 60, 32)), hex(0x1565C0));
             outlined(c, Shape::roundRect(45, 40, 110, 145, 30), hex(0x1E88E5));
             outlined(c, Shape::roundRect(62, 110, 76, 56, 12), hex(0x1565C0));
             c.paint(Shape::rect(62, 118, 76, 6), hex(0xF2C94C));
         }},
        {"Balloon",
         [](Canvas& c) {
             // The string starts at y 135, slightly inside the balloon, whose lower end is at y
             // 137, and is painted first so that its upper end disappears behind it.
             c.paint(Shape::polyline({{100, 135}, {92, 155}, {106, 175}, {98, 195}}, 2), hex(0x555555));
             outlined(c, Shape::ellipse({100, 75}, 50, 62), hex(0xE53935));
             c.paint(Shape::polygon({{92, 140}, {108, 140}, {100, 132}}), hex(0xB71C1C));
             c.paint(Shape::ellipse({82, 52}, 10, 16), hex(0xFFFFFF).withAlpha(0.6f));
         }},
        {"Magnifying Glass",
         [](Canvas& c) {
             // The handle starts 36 right of and 36 below the lens centre, about 51 away
             // diagonally and so close to the rim's radius of 52. The rim is painted over that
             // end.
             outlined(c, Shape::capsule({118, 118}, {172, 172}, 12), hex(0x6D4C41));
             outlined(c, Shape::ring({82, 82}, 52, 12), hex(0x90A4AE));
             c.paint(Shape::circle({82, 82}, 46), hex(0xCFE8F5).withAlpha(0.7f));
         }},
        {"Watch",
         [](Canvas& c) {
             // The strap is one long piece running behind the case; the case painted next splits
             // it visually into an upper and a lower half.
             outlined(c, Shape::roundRect(78, 10, 44, 180, 12), hex(0x5D4037));
             outlined(c, Shape::circle({100, 100}, 42), hex(0xD4AF37));
             c.paint(Shape::circle({100, 100}, 32), hex(0xFFFDF5));
             c.paint(Shape::capsule({100, 100}, {100, 76}, 3), hex(0x333333));
             c.paint(Shape::capsule({100, 100}, {118, 100}, 3), hex(0x333333));
         }},
        {"Earrings",
         [](Canvas& c) {
             // Both earrings are drawn relative to x, at 35 on either side of the middle x = 100.
             // The wire ends at y 85, where the drop begins.
             for (float x : {65.0f, 135.0f}) {
                 c.paint(Shape::ring({x, 45}, 10, 4), hex(0xD4AF37));
                 c.paint(Shape::rect(x - 2, 55, 4, 30), hex(0xD4AF37));
                 outlined(c, Shape::polygon({{x, 85}, {x + 20, 115}, {x, 160}, {x - 20, 115}}), hex(0x26A69A),
                          4);
             }
         }},
        {"Handbag",
         [](Canvas& c) {
             // Only the ring's upper half is kept, ending at y 80, exactly where the top edge of
             // the bag starts.
             outlined(c, Shape::ring({100, 80}, 40, 9).intersect(Shape::rect(50, 30, 100, 50)),
                      hex(0x6A1B9A));
             outlined(c, Shape::polygon({{35, 80}, {165, 80}, {150, 175}, {50, 175}}), hex(0x9C27B0));
             c.paint(Shape::roundRect(88, 95, 24, 18, 4), hex(0xF2C94C));
         }},
        {"Flashlight",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(25, 82, 105, 36, 10), hex(0x37474F));
             outlined(c, Shape::polygon({{128, 76}, {170, 60}, {170, 140}, {128, 124}}), hex(0x546E7A));
             c.paint(Shape::rect(166, 66, 8, 68), hex(0xFFF59D));
             c.paint(Shape::roundRect(60, 90, 20, 20, 4), hex(0xE53935));
         }},
        {"Hammer",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(90, 60, 20, 125, 8), hex(0xA1662F));
             outlined(c, Shape::polygon({{40, 30}, {140, 30}, {165, 50}, {140, 72}, {40, 72}}),
                      hex(0x78909C));
         }},
        {"Sunglasses",
         [](Canvas& c) {
             outlined(c, Shape::roundRect(20, 80, 72, 50, 20), hex(0x212121));
             outlined(c, Shape::roundRect(108, 80, 72, 50, 20), hex(0x212121));
             // The bridge spans x 88 to 112 and so overlaps each lens by 4. Painted last and
             // without an outline, it covers the lens borders and makes the frame look like one
             // piece.
             c.paint(Shape::rect(88, 88, 24, 8), hex(0x212121));
             c.paint(Shape::capsule({36, 92}, {56, 92}, 4).unite(Shape::capsule({124, 92}, {144, 92}, 4)),
                     hex(0x8E99A8));
         }},
        {"Seashell",
         [](Canvas& c) {
             // The disc is cut at y 120 to form the fan, and the base polygon starts at y 118. The
             // overlap of 2 makes the union one connected shape with one outline.
             Shape shell = Shape::circle({100, 110}, 70)
                               .intersect(Shape::rect(30, 40, 140, 80))
                               .unite(Shape::polygon({{70, 118}, {130, 118}, {112, 150}, {88, 150}}));
             outlined(c, shell, hex(0xFFCCBC));
             for (float a : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
                 // Degrees from the vertical are converted to radians for sin and cos. For 0 the
                 // rib ends at (100, 50), for 60 at about (154, 81); these ends stay inside the
                 // shell's radius of 70, so no rib sticks out over the edge.
                 float r = a * kPi / 180;
                 c.paint(Shape::capsule({100, 130}, {100 + 62 * std::sin(r), 112 - 62 * std::cos(r)}, 3),
                         hex(0xE6A08F));
             }
         }},
        {"Mask",
         [](Canvas& c) {
             // The ellipses overlap between x 88 and 112, and uniting them gives the mask a single
             // contour without a line down the nose.
             Shape mask = Shape::ellipse({62, 95}, 50, 38).unite(Shape::ellipse({138, 95}, 50, 38));
             outlined(c, mask, hex(0x7E57C2));
             c.paint(Shape::ellipse({62, 92}, 20, 12).unite(Shape::ellipse({138, 92}, 20, 12)),
                     hex(0x2B1E3F));
             c.paint(Shape::star({100, 62}, 14, 6, 5), hex(0xF2C94C));
             c.paint(Shape::capsule({150, 120}, {175, 185}, 4), hex(0x4527A0));
         }},
        {"Crown",
         [](Canvas& c) {
             outlined(c,
                      Shape::polygon(
                          {{30, 150}, {30, 60}, {65, 100}, {100, 40}, {135, 100}, {170, 60}, {170, 150}}),
                      hex(0xF2C94C));
             c.paint(Shape::rect(30, 130, 140, 20), hex(0xD9A62E));
             for (float x : {60.0f, 100.0f, 140.0f}) c.paint(Shape::circle({x, 140}, 7), hex(0xC62828));
         }},
    };
    return d;
}

// Drawn for a canvas of 260 x 260, the size given in addTo; the numbers here have to change along
// with it. The disc's radius of 126 around (130, 130) leaves a margin of 4. Its alpha of 0.18 only
// tints what lies beneath, while the rings and the pointer at the upper right are nearly or fully
// opaque.
void hintMarker(Canvas& c) {
    c.paint(Shape::circle({130, 130}, 126), hex(0xFFF59D).withAlpha(0.18f));
    c.paint(Shape::ring({130, 130}, 110, 14), hex(0xFFEB3B).withAlpha(0.95f));
    c.paint(Shape::ring({130, 130}, 92, 5), hex(0xFFFFFF).withAlpha(0.8f));
    c.paint(Shape::polygon({{200, 30}, {250, 10}, {232, 62}}), hex(0xFFEB3B));
}

// Drawn for 240 x 240 as registered in addTo. The larger star reaches 110 from the centre, past
// the faint disc of radius 100, so its tips stand out from the glow with a margin of 10 to the
// edge.
void foundEffect(Canvas& c) {
    c.paint(Shape::circle({120, 120}, 100), hex(0xFFFFFF).withAlpha(0.25f));
    c.paint(Shape::star({120, 120}, 110, 38, 8), hex(0xFFE08A).withAlpha(0.9f));
    c.paint(Shape::star({120, 120}, 60, 24, 8, 0.2f), hex(0xFFFFFF));
}

// Drawn for 120 x 120 as registered in addTo. The disc of radius 54 keeps a margin of 6, and the
// crossing strokes run from 34 to 86 on both axes, so they stay well inside it.
void wrongMarker(Canvas& c) {
    c.paint(Shape::circle({60, 60}, 54), hex(0xFFFFFF).withAlpha(0.85f));
    c.paint(Shape::capsule({34, 34}, {86, 86}, 10).unite(Shape::capsule({86, 34}, {34, 86}, 10)),
            hex(0xE53935));
}

}  // namespace

// Collects the table's keys once, on the first call, and returns the same vector afterwards. The
// order is the map's alphabetical one, from "Backpack" to "Watch", so adding an object can shift
// the index of others; do not store positions.
const std::vector<std::string>& HiddenObjectIcons::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& [name, draw] : drawings()) out.push_back(name);
        return out;
    }();
    return list;
}

// Turns "Teddy Bear" into "HO_TeddyBear". Nothing checks that the object exists. Names that differ
// only in spaces would give the same picture name, and an object called "Hint Marker" would clash
// with the marker registered in addTo.
std::string HiddenObjectIcons::pictureName(const std::string& object) {
    std::string out = "HO_";
    for (char ch : object)
        if (ch != ' ') out += ch;
    return out;
}

// The name must match a table key exactly, including case and spaces: "Coffee Cup" is found,
// "CoffeeCup" is not. For an unknown name it returns false and leaves the canvas untouched.
bool HiddenObjectIcons::draw(const std::string& object, Canvas& canvas) {
    auto it = drawings().find(object);
    if (it == drawings().end()) return false;
    it->second(canvas);
    return true;
}

void HiddenObjectIcons::addTo(ArtCatalog& catalog) {
    // Each callback captures its own copy of the name, so it does not depend on the loop variable.
    // The result of draw can be ignored here because the names come from the very table it
    // searches.
    for (const std::string& name : names())
        catalog.add(pictureName(name), kSize, kSize, [name](Canvas& c, TextPainter&) { draw(name, c); });
    // The markers have fixed sizes of their own instead of kSize, matching the coordinates in
    // their drawing functions.
    catalog.add("HO_HintMarker", 260, 260, [](Canvas& c, TextPainter&) { hintMarker(c); });
    catalog.add("HO_FoundEffect", 240, 240, [](Canvas& c, TextPainter&) { foundEffect(c); });
    catalog.add("HO_WrongMarker", 120, 120, [](Canvas& c, TextPainter&) { wrongMarker(c); });
}

}  // namespace art
