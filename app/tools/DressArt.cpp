/*
 * Registers the art for story 2's dress choice: three undressed bases, two gallery dresses, a pin
 * and the backdrop of the dress screen. addTo hands each drawing to the catalog as a callback, and
 * piece gives the figure-sized ones their common canvas size. Bases, dresses and pin use the same
 * figure coordinates, so they line up when laid over each other, while the backdrop has its own
 * 1080 x 1920 layout.
 */
#include "app/tools/DressArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Figure.h"
#include "app/tools/HeroineArt.h"

namespace art {
namespace {

constexpr float kAxis = Figure::kWidth / 2.0f;

DressLook summerDress() { return {0, Color::hex(0xFFD166), Color::hex(0xEF476F), Color::hex(0xF1F1F1)}; }

DressLook silkDress() { return {0, Color::hex(0xC1121F), Color::hex(0xFFC53D), Color::hex(0x7A0010)}; }

// Little daisies scattered over the summer dress, kept inside its cloth.
void daisies(Canvas& c) {
    // Dress and flowers get a canvas each because clip acts on a whole picture: clipping the
    // flowers must not cut the dress.
    Canvas dress(Figure::kWidth, Figure::kHeight);
    Figure::drawDress(dress, summerDress());
    const Point spots[] = {{262, 560}, {336, 600}, {250, 760}, {318, 820},  {230, 930},
                           {372, 900}, {292, 980}, {340, 720}, {206, 1010}, {392, 1000}};
    Canvas flowers(Figure::kWidth, Figure::kHeight);
    for (Point p : spots) {
        for (int i = 0; i < 5; ++i) {
            // 1.2566 radians is a fifth of a turn, so five petals close the ring. They reach from
            // 3 to 15 off the centre, and the disc of radius 5 painted next covers their inner
            // ends.
            float a = static_cast<float>(i) * 1.2566f;
            flowers.paint(Shape::circle({p.x + 9 * std::cos(a), p.y + 9 * std::sin(a)}, 6), colors::white);
        }
        flowers.paint(Shape::circle(p, 5), Color::hex(0xF77F00));
    }
    flowers.clip(Shape::rect(190, 540, 220, 520));
    c.draw(dress, 0, 0);
    c.draw(flowers, 0, 0);
}

// Silk: long soft highlights and a golden sash.
void silk(Canvas& c) {
    // The highlights run the length of the skirt, so the sash has to come after them to lie on
    // top. It repeats the 0xFFC53D of silkDress; change both together.
    Figure::drawDress(c, silkDress());
    const Color shine = colors::white.withAlpha(0.22f);
    c.paint(Shape::capsule({268, 560}, {236, 1010}, 7), shine);
    c.paint(Shape::capsule({334, 600}, {360, 1000}, 5), shine);
    c.paint(Shape::capsule({300, 760}, {300, 1030}, 3), shine);
    c.paint(Shape::roundRect(240, 684, 120, 28, 10), Color::hex(0xFFC53D));
    c.paint(Shape::heart({kAxis, 700}, 26), Color::hex(0xFFE08A));
}

// A tiny golden cup with a heart of foam, pinned on the right of the chest (the viewer's right).
void pin(Canvas& c) {
    const Color gold = Color::hex(0xE8B730), line = Color::hex(0x8A6410);
    const Point at{352, 548};
    Shape cup = Shape::roundRect(at.x - 26, at.y - 14, 52, 40, 12);
    Shape handle = Shape::ring({at.x + 30, at.y + 4}, 12, 7);
    // Growing the union gives cup and handle one common rim. The handle is filled before the cup,
    // which then hides the place where they join.
    c.paint(cup.unite(handle).grown(3), line);
    c.paint(handle, gold);
    c.paint(cup, gold);
    c.paint(Shape::ellipse({at.x, at.y - 14}, 26, 7), Color::hex(0xFFF1C9));
    c.paint(Shape::heart({at.x, at.y - 16}, 11), Color::hex(0xC68B59));
    c.paint(Shape::capsule({at.x - 14, at.y - 2}, {at.x - 14, at.y + 16}, 3), colors::white.withAlpha(0.55f));
}

void backdrop(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.paint(Shape::rect(0, 0, w, h), Paint::vertical(0, Color::hex(0xFBE3EC), h, Color::hex(0xC9A7E4)));
    // Curtains at both sides and a rail.
    for (float x : {0.0f, 150.0f}) {
        c.paint(Shape::rect(x, 0, 150, h), Color::hex(0xB0386F).withAlpha(0.85f));
        c.paint(Shape::rect(x + 110, 0, 22, h), Color::hex(0x8E2557).withAlpha(0.8f));
    }
    // The right-hand curtains mirror the left ones on a 1080 wide canvas: a fold at 110 to 132 on
    // the left answers one at 948 to 970 here. These positions are literals and do not follow w.
    for (float x : {780.0f, 930.0f}) {
        c.paint(Shape::rect(x, 0, 150, h), Color::hex(0xB0386F).withAlpha(0.85f));
        c.paint(Shape::rect(x + 18, 0, 22, h), Color::hex(0x8E2557).withAlpha(0.8f));
    }
    c.paint(Shape::rect(0, 0, w, 60), Color::hex(0x6D2E46));
    // Two spotlights and two round stands for the figures.
    for (float x : {270.0f, 810.0f}) {
        c.paint(Shape::polygon({{x - 60, 60}, {x + 60, 60}, {x + 240, 1190}, {x - 240, 1190}}),
                colors::white.withAlpha(0.18f));
        c.paint(Shape::ellipse({x, 1200}, 250, 56), Color::hex(0x6D2E46));
        c.paint(Shape::ellipse({x, 1188}, 240, 48), Color::hex(0xF4D4E3));
    }
    // Sparkles.
    const Point stars[] = {{540, 300}, {470, 520}, {610, 760}, {520, 1000}, {90, 1750}, {990, 1700}};
    for (Point p : stars) c.paint(Shape::star(p, 22, 8, 4), colors::white.withAlpha(0.8f));
}

void piece(ArtCatalog& catalog, const std::string& name, std::function<void(Canvas&)> draw) {
    catalog.add(name, Figure::kWidth, Figure::kHeight, [draw](Canvas& c, TextPainter&) { draw(c); });
}

}  // namespace

void DressArt::addTo(ArtCatalog& catalog) {
    for (int k = 1; k <= 3; ++k)
        piece(catalog, "S2_You" + std::to_string(k) + "_Base", [k](Canvas& c) {
            // A tint multiplies a whole picture, so hair and skin are each drawn on their own
            // canvas and coloured as they are copied over. Back hair goes first so that the skin
            // covers it.
            FigureLook look = HeroineArt::readyMadeLook(2, k);
            Canvas back(Figure::kWidth, Figure::kHeight);
            Figure::drawHairBack(back, look.hairStyle);
            c.draw(back, 0, 0, look.hair);
            Canvas skin(Figure::kWidth, Figure::kHeight);
            Figure::drawSkin(skin);
            c.draw(skin, 0, 0, look.skin);
        });
    piece(catalog, "S2_YouGalleryleft", daisies);
    piece(catalog, "S2_YouGalleryright", silk);
    piece(catalog, "S2_You_Pin", pin);
    catalog.add("DressScreenBackdrop", 1080, 1920, [](Canvas& c, TextPainter&) { backdrop(c); });
}

}  // namespace art
