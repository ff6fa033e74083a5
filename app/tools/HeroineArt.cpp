/*
 * Registers the heroine pictures with the catalog as named drawing callbacks, each with its own
 * canvas size. Looks are computed rather than stored: small sums of the story, girl or dress
 * number pick entries from the fixed colour tables, and the resulting FigureLook or DressLook is
 * handed to the Figure drawing functions. Stories 1 to 11 get whole figures; stories 12 to 14 get
 * separate layers, plus round badges cut from a figure or dress drawn on a temporary canvas. The
 * layers line up because they share one canvas size.
 */
#include "app/tools/HeroineArt.h"

#include <string>

#include "app/tools/ArtCatalog.h"
#include "app/tools/StoryPalette.h"

namespace art {

namespace {

// Colours of the ready-made girls.
constexpr uint32_t kSkinTones[] = {0xFCE3D3, 0xF6D2AF, 0xEAB995, 0xC1977E, 0x8D5F4C, 0x6A4436};
constexpr uint32_t kHairColours[] = {0x2B1B17, 0x5A3825, 0xA0522D, 0xE6B35A,
                                     0xB81A1C, 0x1C1C28, 0xD9A066, 0x7A4B8C};
constexpr uint32_t kEyeColours[] = {0x5B3A29, 0x3B7DD8, 0x3E8E41, 0x8D5858, 0x2E1F47, 0x679AFF};
constexpr uint32_t kLipColours[] = {0xE06C75, 0xC02F52, 0xF89393, 0xD1495B};
constexpr uint32_t kShoeColours[] = {0x2B2D42, 0x6D4C41, 0xF1F1F1, 0x9D0208};
// Main and trim sit in one row so that a dress takes a matching pair. The look formulas step
// through the rows by number, so reordering or adding rows recolours the dresses.
constexpr struct {
    uint32_t main, trim;
} kOutfits[] = {
    {0xE84A8A, 0x5A189A}, {0x4CC9F0, 0x1D3557}, {0xFFB703, 0x8338EC}, {0x2A9D8F, 0xE9C46A},
    {0x9D4EDD, 0xFFD6FF}, {0xE63946, 0x1D1D1D}, {0xF4A261, 0x264653}, {0x06D6A0, 0x073B4C},
    {0x3A86FF, 0xFFBE0B}, {0xFF006E, 0xFFE5EC}, {0x8AC926, 0x1982C4}, {0xB5838D, 0x6D6875},
};

// The colour tables of the look customization (swatches 1 to 6), which the game applies as tints.
constexpr uint32_t kSkinSwatches[] = {0xF8F8F8, 0xEAD9DB, 0xF6D2AF, 0xC1977E, 0x845D4E, 0x694249};
constexpr uint32_t kDefaultEye = 0xECDBDC;
constexpr uint32_t kDefaultHair = 0xF9B05A;
constexpr uint32_t kDefaultLip = 0xFFB787;
constexpr int kDefaultHairStyle = 1;

// Wraps any index into the table. The second modulo is for negative ones, since C++ keeps the sign
// of the dividend: with 6 entries, -1 % 6 is -1, and adding 6 gives the last entry, 5.
template <typename T, size_t N>
const T& pick(const T (&table)[N], int index) {
    return table[static_cast<size_t>(((index % static_cast<int>(N)) + static_cast<int>(N)) %
                                     static_cast<int>(N))];
}

std::string s(int story) { return "S" + std::to_string(story); }

// A piece drawn alone on the figure's canvas.
void piece(ArtCatalog& catalog, const std::string& name, std::function<void(Canvas&)> draw) {
    catalog.add(name, Figure::kWidth, Figure::kHeight, [draw](Canvas& c, TextPainter&) { draw(c); });
}

// Between the three layered stories only the dress colours differ here; hair, eyes, lips and dress
// number 1 stay fixed, so portraits vary by skin alone.
FigureLook defaultCustomLook(int story, int skinNumber) {
    FigureLook look;
    look.skin = HeroineArt::skinSwatch(skinNumber);
    look.hair = Color::hex(kDefaultHair);
    look.eyes = Color::hex(kDefaultEye);
    look.lips = Color::hex(kDefaultLip);
    look.hairStyle = kDefaultHairStyle;
    look.dress = HeroineArt::customDress(story, 1);
    return look;
}

// A region of a figure, reduced onto a round badge of the story's colours.
void badgeOf(Canvas& out, const Canvas& figure, int x, int y, int w, int h, int story, int size,
             bool clipRound) {
    StoryPalette palette = StoryPalette::of(story);
    const float half = static_cast<float>(out.width()) / 2;
    out.paint(Shape::circle({half, half}, half - 2),
              Paint::vertical(0, palette.accent.lighter(0.55f), static_cast<float>(out.height()),
                              palette.accent.lighter(0.2f)));
    // The longer side is fitted to size and the other follows in proportion: a 340 x 660 region
    // with size 124 becomes about 63 x 124.
    float scale = static_cast<float>(size) / static_cast<float>(std::max(w, h));
    int sw = static_cast<int>(static_cast<float>(w) * scale),
        sh = static_cast<int>(static_cast<float>(h) * scale);
    Canvas reduced = figure.cropped(x, y, w, h).scaled(sw, sh);
    // A round picture rests on the bottom edge, so its cut lower side runs into the rim instead of
    // ending in a straight line above it. Others are centred.
    out.draw(reduced, (out.width() - sw) / 2, clipRound ? out.height() - sh : (out.height() - sh) / 2);
    // Clipping comes before the ring, so the picture's corners are gone and the white rim lies
    // whole on top.
    if (clipRound) out.clip(Shape::circle({half, half}, half - 2));
    out.paint(Shape::ring({half, half}, half - 5, 6), colors::white);
}

}  // namespace

Color HeroineArt::skinSwatch(int number) { return Color::hex(pick(kSkinSwatches, number - 1)); }

// The factors keep the three girls of a story apart. For story 1 the outfit rows are 5, 9 and 13,
// which wraps to 1, and the hair styles are 1, 2 and 3. Main and trim must use the same index or
// the pair is broken.
FigureLook HeroineArt::readyMadeLook(int story, int girl) {
    FigureLook look;
    look.skin = Color::hex(pick(kSkinTones, girl * 2 + story));
    look.hair = Color::hex(pick(kHairColours, girl * 3 + story * 2));
    look.eyes = Color::hex(pick(kEyeColours, girl + story * 2));
    look.lips = Color::hex(pick(kLipColours, girl + story));
    look.hairStyle = (girl - 1 + story) % Figure::kHairStyles;
    look.dress.style = (girl - 1 + story / 2) % 3;
    look.dress.main = Color::hex(pick(kOutfits, girl * 4 + story).main);
    look.dress.trim = Color::hex(pick(kOutfits, girl * 4 + story).trim);
    look.dress.shoes = Color::hex(pick(kShoeColours, girl + story));
    return look;
}

// Dress k has style k - 1. The colour rows do not overlap between stories: 12 uses rows 1 to 3 (37
// to 39 wrapped by 12), 13 uses 4 to 6 and 14 uses 7 to 9.
DressLook HeroineArt::customDress(int story, int dress) {
    DressLook d;
    d.style = (dress - 1) % 3;
    d.main = Color::hex(pick(kOutfits, story * 3 + dress).main);
    d.trim = Color::hex(pick(kOutfits, story * 3 + dress).trim);
    d.shoes = Color::hex(pick(kShoeColours, story + dress));
    return d;
}

// The callbacks capture the loop numbers by value, so they stay valid after the loops have moved
// on.
void HeroineArt::addTo(ArtCatalog& catalog) {
    for (int n = 1; n <= 11; ++n)
        for (int k = 1; k <= 3; ++k)
            piece(catalog, s(n) + "_You" + std::to_string(k) + "Dress_Default",
                  [n, k](Canvas& c) { Figure::drawComposite(c, readyMadeLook(n, k)); });

    for (int n = 12; n <= 14; ++n) {
        const std::string you = s(n) + "_You_";
        for (int k = 1; k <= 3; ++k) {
            const std::string dress = s(n) + "_You" + std::to_string(k) + "Dress_Default";
            piece(catalog, dress, [n, k](Canvas& c) { Figure::drawDress(c, customDress(n, k)); });
            // Story 14's heroine reads her dresses as raw data resources (or from a background pack).
            if (n == 14) catalog.alsoAsRawResource(dress);
        }
        piece(catalog, you + "Skin", Figure::drawSkin);
        piece(catalog, you + "Face", Figure::drawFace);
        piece(catalog, you + "Eye", Figure::drawEyeColor);
        piece(catalog, you + "EyeLine", Figure::drawEyeLine);
        piece(catalog, you + "Lip", Figure::drawLip);
        piece(catalog, you + "EyeClosed", Figure::drawEyeClosed);
        // Hair styles count from 0, while dresses and skin colours count from 1.
        for (int style = 0; style < Figure::kHairStyles; ++style) {
            piece(catalog, you + "Hair" + std::to_string(style),
                  [style](Canvas& c) { Figure::drawHairFront(c, style); });
            piece(catalog, you + "Hair" + std::to_string(style) + "Back",
                  [style](Canvas& c) { Figure::drawHairBack(c, style); });
        }

        // The heroine's portraits for the speech dialog, one per skin colour number.
        for (int skin = 1; skin <= 6; ++skin)
            catalog.add(s(n) + "PhoneYou" + std::to_string(skin), kPortraitSize, kPortraitSize,
                        [n, skin](Canvas& c, TextPainter&) {
                            // The figure is composed at full size first, because the crop
                            // rectangle is given in figure coordinates.
                            Canvas figure(Figure::kWidth, Figure::kHeight);
                            Figure::drawComposite(figure, defaultCustomLook(n, skin));
                            badgeOf(c, figure, 110, 100, 380, 380, n, kPortraitSize, true);
                        });

        // Icons of the customization panel's dress and hair style buttons.
        for (int k = 1; k <= 3; ++k)
            catalog.add(s(n) + "_DressIcon" + std::to_string(k), kIconSize, kIconSize,
                        [n, k](Canvas& c, TextPainter&) {
                            Canvas dress(Figure::kWidth, Figure::kHeight);
                            Figure::drawDress(dress, customDress(n, k));
                            int bottom = k == 3 ? 1330 : 1070;  // trousers reach the shoes
                            badgeOf(c, dress, 130, 410, 340, bottom - 410, n, 124, false);
                        });
        for (int style = 0; style < Figure::kHairStyles; ++style)
            catalog.add(s(n) + "_HairIcon" + std::to_string(style), kIconSize, kIconSize,
                        [n, style](Canvas& c, TextPainter&) {
                            // One fixed skin number for all the icons, so they differ only in the
                            // hair.
                            FigureLook look = defaultCustomLook(n, 3);
                            look.hairStyle = style;
                            Canvas head(Figure::kWidth, Figure::kHeight);
                            Figure::drawComposite(head, look);
                            badgeOf(c, head, 130, 100, 340, 340, n, 150, true);
                        });
    }
}

}  // namespace art
