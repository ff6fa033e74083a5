/*
 * Draws one of seven small symbols as filled shapes, placed around a centre and scaled by one
 * size, in a main and an accent colour. The draw method picks a case by the emblem, builds its
 * shapes in fractions of the size and paints them back to front, so later shapes cover earlier
 * ones. Most main shapes go through a local helper that lays a drop shadow first. The two masks
 * share a builder that returns a single shape with its holes already cut.
 */
#include "app/tools/Emblems.h"

#include <cmath>
#include <numbers>

#include "app/tools/Path.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A drama mask: a rounded face narrowing to the chin, eye holes and a smile or a frown cut out.
Shape mask(Point c, float s, bool smiling) {
    // Only the left half is traced, from the top centre down to the chin. Both ends lie on the
    // vertical through c.x, so the mirrored half joins without a gap.
    Path outline({c.x, c.y - s});
    outline
        .curveTo({c.x - s * 0.75f, c.y - s}, {c.x - s * 0.95f, c.y - s * 0.2f},
                 {c.x - s * 0.7f, c.y + s * 0.35f})
        .curveTo({c.x - s * 0.45f, c.y + s * 0.85f}, {c.x - s * 0.15f, c.y + s}, {c.x, c.y + s});
    outline.mirrored(c.x);
    Shape face = outline.shape();
    Shape eyes = Shape::ellipse({c.x - s * 0.33f, c.y - s * 0.25f}, s * 0.2f, s * 0.12f)
                     .unite(Shape::ellipse({c.x + s * 0.33f, c.y - s * 0.25f}, s * 0.2f, s * 0.12f));
    // The mouth is one half of a ring. A smile keeps the part below a centre at 0.15 s, so its
    // lowest point is near 0.55 s; a frown keeps the part above a centre at 0.75 s, so its top is
    // near 0.35 s. Both stay between the eyes and the chin.
    float mouthY = smiling ? c.y + s * 0.15f : c.y + s * 0.75f;
    Shape arc = Shape::ring({c.x, mouthY}, s * 0.4f, s * 0.12f);
    Shape half = smiling ? Shape::rect(c.x - s, mouthY + s * 0.05f, 2 * s, s)
                         : Shape::rect(c.x - s, mouthY - s, 2 * s, s * 0.95f);
    return face.subtract(eyes).subtract(arc.intersect(half));
}

}  // namespace

void Emblems::draw(Canvas& canvas, StoryPalette::Emblem emblem, Point c, float s, Color ink, Color accent) {
    Color shadow = colors::black.withAlpha(0.22f);
    Point drop{s * 0.04f, s * 0.07f};
    // The shadow must be painted before the shape, or it would darken the shape itself. Holes cut
    // from the shape are missing from its shadow too.
    auto painted = [&](const Shape& shape, Color color) {
        canvas.paint(shape.translated(drop), shadow);
        canvas.paint(shape, color);
    };
    // There is no default case, so an emblem added to the enum draws nothing until it gets a case
    // here.
    switch (emblem) {
        case StoryPalette::Emblem::Heart: {
            Shape heart = Shape::heart(c, s * 2);
            painted(heart, ink);
            canvas.paint(Shape::heart({c.x, c.y + s * 0.05f}, s * 1.35f), accent.withAlpha(0.55f));
            canvas.paint(Shape::ellipse({c.x - s * 0.45f, c.y - s * 0.35f}, s * 0.2f, s * 0.12f),
                         colors::white.withAlpha(0.7f));
            break;
        }
        case StoryPalette::Emblem::Masks: {
            // The frowning mask comes first because the larger smiling one overlaps it.
            painted(mask({c.x + s * 0.35f, c.y + s * 0.1f}, s * 0.72f, false), accent);
            painted(mask({c.x - s * 0.3f, c.y - s * 0.05f}, s * 0.8f, true), ink);
            break;
        }
        case StoryPalette::Emblem::Magnifier: {
            Point lens{c.x - s * 0.2f, c.y - s * 0.2f};
            // The translucent glass goes under the rim, so the rim's inner edge stays crisp.
            canvas.paint(Shape::circle(lens, s * 0.55f), accent.withAlpha(0.35f));
            painted(Shape::ring(lens, s * 0.55f, s * 0.18f), ink);
            painted(Shape::capsule({lens.x + s * 0.5f, lens.y + s * 0.5f}, {c.x + s * 0.85f, c.y + s * 0.85f},
                                   s * 0.13f),
                    ink);
            canvas.paint(Shape::ellipse({lens.x - s * 0.2f, lens.y - s * 0.22f}, s * 0.14f, s * 0.08f),
                         colors::white.withAlpha(0.8f));
            break;
        }
        case StoryPalette::Emblem::Compass: {
            painted(Shape::ring(c, s * 0.85f, s * 0.14f), ink);
            for (int i = 0; i < 4; ++i) {
                // Quarter turns put the four studs right, below, left and above, as y grows
                // downwards: i = 1 gives the point 0.98 s below the centre.
                float a = static_cast<float>(i) * kPi / 2;
                Point tip{c.x + std::cos(a) * s * 0.98f, c.y + std::sin(a) * s * 0.98f};
                canvas.paint(Shape::circle(tip, s * 0.06f), ink);
            }
            Shape north =
                Shape::polygon({{c.x, c.y - s * 0.7f}, {c.x + s * 0.17f, c.y}, {c.x - s * 0.17f, c.y}});
            Shape south =
                Shape::polygon({{c.x, c.y + s * 0.7f}, {c.x + s * 0.17f, c.y}, {c.x - s * 0.17f, c.y}});
            painted(north, accent);
            painted(south, ink);
            // The two needle halves meet along a line through the centre, and the pivot covers the
            // middle of that joint.
            canvas.paint(Shape::circle(c, s * 0.08f), accent.darker(0.4f));
            break;
        }
        case StoryPalette::Emblem::Keyhole: {
            // The slot's top edge, at -0.1 s, lies inside the circle, which reaches down to 0.06
            // s, so the union is one piece.
            Shape hole = Shape::circle({c.x, c.y - s * 0.2f}, s * 0.26f)
                             .unite(Shape::polygon({{c.x - s * 0.12f, c.y - s * 0.1f},
                                                    {c.x + s * 0.12f, c.y - s * 0.1f},
                                                    {c.x + s * 0.22f, c.y + s * 0.55f},
                                                    {c.x - s * 0.22f, c.y + s * 0.55f}}));
            // The corner radius is half the width of 1.4 s, which makes both ends semicircles.
            Shape plate = Shape::roundRect(c.x - s * 0.7f, c.y - s * 0.95f, s * 1.4f, s * 1.9f, s * 0.7f);
            painted(plate.subtract(hole), ink);
            canvas.paint(hole, accent.withAlpha(0.45f));
            break;
        }
        case StoryPalette::Emblem::Bolt: {
            Shape bolt = Shape::polygon({{c.x + s * 0.15f, c.y - s},
                                         {c.x - s * 0.55f, c.y + s * 0.12f},
                                         {c.x - s * 0.05f, c.y + s * 0.12f},
                                         {c.x - s * 0.25f, c.y + s},
                                         {c.x + s * 0.55f, c.y - s * 0.2f},
                                         {c.x + s * 0.05f, c.y - s * 0.2f}});
            // Painted first and 0.08 s larger, the accent copy shows as a rim around the bolt.
            canvas.paint(bolt.grown(s * 0.08f), accent);
            painted(bolt, ink);
            break;
        }
        case StoryPalette::Emblem::Moon: {
            // The cutting circle is shifted right and up, which leaves a crescent open to the
            // upper right. The centres of both stars below lie within that opening.
            Shape crescent = Shape::circle(c, s * 0.8f)
                                 .subtract(Shape::circle({c.x + s * 0.38f, c.y - s * 0.22f}, s * 0.68f));
            canvas.paint(Shape::circle(c, s * 0.95f), accent.withAlpha(0.18f));
            painted(crescent, ink);
            canvas.paint(Shape::star({c.x + s * 0.55f, c.y + s * 0.35f}, s * 0.16f, s * 0.06f, 4), ink);
            canvas.paint(Shape::star({c.x + s * 0.2f, c.y - s * 0.55f}, s * 0.1f, s * 0.04f, 4), ink);
            break;
        }
    }
}

}  // namespace art
