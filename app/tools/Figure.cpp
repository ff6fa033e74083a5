/*
 * Draws a standing figure in layers on a fixed canvas, with coordinates written in that canvas's
 * pixels. Private helpers return shapes for the body, hair and clothes, mostly one side that is
 * then mirrored about the vertical axis, and the public methods paint those shapes with outline
 * and shading. Pieces in greys are drawn on a canvas of their own and multiplied by a colour when
 * laid on the target. The composite and the stage body do this in a fixed back-to-front order. No
 * state is kept between calls, but the pieces depend on each other's coordinates: moving the eyes,
 * neck or waist in one shape means checking those that overlap it.
 */
#include "app/tools/Figure.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "app/tools/Path.h"

namespace art {

namespace {

// The axis is x = 300. A half outline that starts and ends on it closes cleanly when mirrored.
constexpr float kAxis = Figure::kWidth / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;

// Greys of the tinted pieces: a light base, a shade and an outline. The skin pieces use a faintly warm
// white instead, so that the near-white first skin swatch gives a pale skin rather than a white one.
const Color kBase = Color::grey(1.0f);
const Color kShade = Color::grey(0.86f);
const Color kLine = Color::grey(0.66f);
const Color kSkinBase{1.0f, 0.94f, 0.9f, 1.0f};
// Multiplying keeps the warm cast in the darker tones: green becomes 0.94 x 0.86, about 0.81,
// while red is 0.86. The base must be defined above these two lines, because constants in one file
// are initialised in order.
const Color kSkinShade = kSkinBase.multiply(kShade);
const Color kSkinLine = kSkinBase.multiply(kLine);

// Both centres are 38 pixels from the axis. The white, iris, lashes and eyelid are all placed from
// these points, while the brows and cheeks have coordinates of their own and do not follow.
const Point kLeftEye{262, 262};
const Point kRightEye{338, 262};

// ------------------------------------------------------------------ body shapes

Shape face() {
    // Half a face from the forehead at y = 136 to the chin at y = 372, widest at x = 198, which is
    // 102 pixels from the axis.
    Path p({kAxis, 136});
    p.curveTo({236, 136}, {198, 184}, {198, 258})
        .curveTo({198, 300}, {212, 334}, {240, 352})
        .curveTo({262, 366}, {284, 372}, {kAxis, 372});
    p.mirrored(kAxis);
    return p.shape();
}

// The inner part of the ear, from x = 198 on, lies under the face, so the face has to be painted
// after the ears.
Shape ears() { return Shape::ellipse({202, 272}, 14, 25).symmetric(kAxis); }

// The neck starts above the chin (372) and ends below the top of the torso (418), so neither joint
// can show a gap.
Shape neck() { return Shape::polygon({{274, 330}, {326, 330}, {332, 446}, {268, 446}}); }

Shape torso() {
    // The left side runs from the collar over the shoulder to the waist, 50 pixels from the axis
    // at y = 700, and out again to the hip. The clothes follow this line, so a change here can let
    // skin show beside them.
    Path p({kAxis, 418});
    p.lineTo({270, 420})
        .curveTo({238, 428}, {214, 432}, {204, 452})
        .curveTo({196, 472}, {206, 520}, {216, 560})
        .curveTo({228, 620}, {246, 660}, {250, 700})
        .curveTo({252, 760}, {228, 820}, {228, 880})
        .lineTo({kAxis, 890});
    p.mirrored(kAxis);
    return p.shape();
}

Shape arms() {
    // Both capsules share the elbow point (180, 684), so their round ends form the joint. The
    // second ellipse of the hand is the thumb, on the side towards the body.
    Shape upper = Shape::capsule({212, 468}, {180, 684}, 24);
    Shape fore = Shape::capsule({180, 684}, {172, 872}, 20);
    Shape hand = Shape::ellipse({172, 904}, 19, 31).unite(Shape::ellipse({188, 884}, 8, 16));
    return upper.unite(fore).unite(hand).symmetric(kAxis);
}

Shape legs() {
    // Mirrored at x = 298, the legs leave a gap of 4 pixels between them. The torso reaches down
    // to y = 890 and closes it at the top, where the legs begin at 850.
    Shape left = Shape::polygon({{232, 850}, {298, 850}, {294, 1080}, {284, 1298}, {256, 1298}, {244, 1080}});
    Shape foot = Shape::ellipse({266, 1306}, 24, 12);
    return left.unite(foot).symmetric(kAxis);
}

Shape sclera(Point c) { return Shape::ellipse(c, 25, 14); }

Shape bothSclera() { return sclera(kLeftEye).unite(sclera(kRightEye)); }

// ------------------------------------------------------------------ hair shapes

Shape headCap() { return Shape::ellipse({kAxis, 238}, 108, 114); }

Shape above(std::vector<Point> hairline) {
    // Everything above a hairline given from left to right.
    std::vector<Point> pts{{120, 40}};
    pts.insert(pts.end(), hairline.begin(), hairline.end());
    pts.push_back({480, 40});
    return Shape::polygon(pts);
}

Shape curls(Point centre, float radius, float from, float to, int count, float size) {
    // The first circle is set apart from the loop, so a count of 1 never reaches the division by
    // count - 1. With more, both end angles get a circle: 11 curls from 0.9 pi to 2.1 pi are 0.12
    // pi apart. As y grows downwards, 1.5 pi is the top of the head.
    Shape s = Shape::circle({centre.x + std::cos(from) * radius, centre.y + std::sin(from) * radius}, size);
    for (int i = 1; i < count; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1);
        s = s.unite(Shape::circle({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, size));
    }
    return s;
}

Shape hairBackShape(int style) {
    switch (style) {
        case 0: {
            Path p({kAxis, 126});
            p.curveTo({200, 126}, {172, 200}, {176, 300}).lineTo({170, 700}).quadTo({236, 744}, {kAxis, 724});
            p.mirrored(kAxis);
            return p.shape();
        }
        case 1: {
            Path p({kAxis, 124});
            p.curveTo({196, 124}, {170, 210}, {174, 320})
                .curveTo({176, 392}, {194, 432}, {236, 438})
                .lineTo({kAxis, 432});
            p.mirrored(kAxis);
            return p.shape();
        }
        case 2: {
            // The tail hangs on the right only, so it is not mirrored. The ellipse joined to it is
            // the hair behind the head.
            Path tail({334, 150});
            tail.curveTo({474, 160}, {478, 380}, {436, 566})
                .quadTo({416, 628}, {398, 566})
                .curveTo({424, 400}, {404, 250}, {326, 196});
            return tail.shape().unite(Shape::ellipse({kAxis, 236}, 104, 112));
        }
        default: {
            Shape s = curls({kAxis, 240}, 112, kPi * 0.9f, kPi * 2.1f, 11, 54);
            // Seven rows, from y = 300 to 576, hang down on each side. The step of 46 is smaller
            // than the radius of 50, so neighbouring circles overlap into one mass.
            for (float y = 300; y <= 580; y += 46)
                s = s.unite(Shape::circle({186, y}, 50)).unite(Shape::circle({414, y}, 50));
            return s.unite(Shape::ellipse({kAxis, 250}, 118, 130));
        }
    }
}

Shape hairFrontShape(int style) {
    switch (style) {
        case 0: {
            // The hairline's end points at x = 190 and 410 lie just outside the cap, which spans
            // 192 to 408. The middle point at y = 164 sets the height of the parting.
            Shape cap = headCap().intersect(above(
                {{190, 300}, {200, 300}, {228, 214}, {kAxis, 164}, {372, 214}, {400, 300}, {410, 300}}));
            Shape lock =
                Shape::polygon({{198, 236}, {184, 420}, {196, 604}, {238, 614}, {232, 430}, {222, 300}});
            return cap.unite(lock.symmetric(kAxis));
        }
        case 1: {
            // This hairline is deliberately uneven, lower on the left (y = 226 at x = 250) than on
            // the right (196 at x = 362), which gives a fringe swept to one side. Only the side
            // pieces are mirrored.
            Shape cap = headCap().intersect(above({{190, 330},
                                                   {198, 330},
                                                   {214, 262},
                                                   {250, 226},
                                                   {300, 204},
                                                   {362, 196},
                                                   {392, 226},
                                                   {402, 290},
                                                   {410, 330}}));
            Shape side = Shape::polygon({{198, 250}, {186, 432}, {226, 436}, {204, 300}});
            return cap.unite(side.symmetric(kAxis));
        }
        case 2:
            return headCap().intersect(above({{192, 292},
                                              {200, 292},
                                              {206, 206},
                                              {250, 162},
                                              {kAxis, 152},
                                              {350, 162},
                                              {394, 206},
                                              {400, 292},
                                              {408, 292}}));
        default: {
            Shape cap = headCap().intersect(above(
                {{188, 300}, {202, 240}, {240, 186}, {kAxis, 172}, {360, 186}, {398, 240}, {412, 300}}));
            return cap.unite(curls({kAxis, 252}, 100, kPi * 1.05f, kPi * 1.95f, 9, 30));
        }
    }
}

// Light strands and a shine across the top of the head, kept inside the hair; curls get neither.
void hairDetails(Canvas& c, const Shape& hair, int style, bool front) {
    if (style == 3) return;
    Shape strands = Shape::polyline({{250, 160}, {226, 240}, {214, 340}}, 2.5f)
                        .unite(Shape::polyline({{kAxis, 150}, {286, 230}}, 2.5f))
                        .symmetric(kAxis);
    // The back pieces get extra strands along the part that hangs below the head; for the ponytail
    // they follow the tail and so stay on one side.
    if (!front && style == 0)
        strands = strands.unite(Shape::polyline({{192, 330}, {190, 520}, {200, 690}}, 3).symmetric(kAxis));
    if (!front && style == 2)
        strands = strands.unite(Shape::polyline({{400, 220}, {440, 380}, {420, 540}}, 3));
    // Shrinking the hair by 6 pixels before the intersection keeps the strands clear of the
    // outline, even where their coordinates run past the hair.
    c.paint(strands.intersect(hair.grown(-6)), kLine.withAlpha(0.6f));
    // The polygon keeps only the upper left part of the ring, so the shine looks lit from one
    // side. It is painted on the front piece alone.
    Shape shine = Shape::ring({kAxis, 250}, 88, 14)
                      .intersect(Shape::polygon({{200, 120}, {300, 120}, {300, 200}, {210, 220}}));
    if (front) c.paint(shine.intersect(hair.grown(-4)), colors::white);
}

void outlined(Canvas& c, const Shape& s, const Paint& fill, const Paint& line, float width = 3) {
    // The line is a larger copy under the fill, so it lies wholly outside the shape and adds its
    // width on every side. Painting the fill first would hide it.
    c.paint(s.grown(width), line);
    c.paint(s, fill);
}

// ------------------------------------------------------------------ dress shapes

Shape dressShape(int style) {
    switch (style) {
        // A one-piece dress: straps at the shoulders, the waist at y = 700, then a flare to x =
        // 160 at the hem, 140 pixels from the axis.
        case 0: {
            Path p({kAxis, 470});
            p.quadTo({262, 466}, {258, 430})
                .lineTo({232, 432})
                .curveTo({220, 470}, {222, 520}, {228, 560})
                .curveTo({238, 620}, {250, 660}, {252, 700})
                .curveTo({224, 820}, {186, 940}, {160, 1040})
                .quadTo({230, 1066}, {kAxis, 1060});
            p.mirrored(kAxis);
            return p.shape();
        }
        case 1: {
            // The tee ends at y = 730, while its skirt begins at 700. The top is painted later and
            // hides the waistband, so the hem must stay below the skirt's upper edge.
            Path p({kAxis, 448});
            p.quadTo({280, 446}, {272, 424})
                .lineTo({240, 430})
                .curveTo({214, 440}, {204, 460}, {206, 480})
                .curveTo({210, 520}, {218, 550}, {226, 580})
                .curveTo({240, 630}, {250, 680}, {252, 724})
                .lineTo({kAxis, 730});
            p.mirrored(kAxis);
            Shape sleeve = Shape::capsule({214, 474}, {202, 562}, 32).symmetric(kAxis);
            return p.shape().unite(sleeve);
        }
        default: {
            Path p({kAxis, 500});
            // The neckline is a V with its point at (300, 500) and its shoulder end at (268, 424).
            // The collar in drawDress uses the same two points and has to move with them.
            p.lineTo({268, 424})
                .lineTo({240, 430})
                .curveTo({214, 440}, {204, 460}, {206, 480})
                .curveTo({210, 540}, {224, 600}, {240, 660})
                .curveTo({252, 700}, {248, 760}, {242, 800})
                .lineTo({kAxis, 806});
            p.mirrored(kAxis);
            // The sleeves follow the arm's line with the elbow at nearly the same place, and are 6
            // wider than the arm (30 over 24, 26 over 20), so no skin shows at the edges.
            Shape sleeves = Shape::capsule({214, 474}, {182, 684}, 30)
                                .unite(Shape::capsule({182, 684}, {174, 856}, 26))
                                .symmetric(kAxis);
            return p.shape().unite(sleeves);
        }
    }
}

Shape skirtShape(int style) {
    if (style == 1) {
        Path p({kAxis, 700});
        p.lineTo({246, 700}).lineTo({206, 980}).quadTo({250, 996}, {kAxis, 994});
        p.mirrored(kAxis);
        return p.shape();
    }
    // Trousers.
    Shape left = Shape::polygon({{244, 770},
                                 {kAxis + 2, 770},
                                 {kAxis + 2, 860},
                                 {298, 1080},
                                 {292, 1286},
                                 {248, 1286},
                                 {238, 1080},
                                 {226, 860}});
    return left.symmetric(kAxis);
}

Shape shoes() {
    // The ellipse is larger than the foot's (34 x 17 against 24 x 12) and at nearly the same
    // centre, so it covers the bare foot.
    return Shape::ellipse({264, 1306}, 34, 17).unite(Shape::roundRect(238, 1290, 50, 20, 8)).symmetric(kAxis);
}

}  // namespace

void Figure::drawHairBack(Canvas& c, int style) {
    Shape hair = hairBackShape(((style % kHairStyles) + kHairStyles) % kHairStyles);
    outlined(c, hair, Color::grey(0.9f), kLine);
    hairDetails(c, hair, style, false);
}

void Figure::drawHairFront(Canvas& c, int style) {
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 becomes 3 and 6 becomes 2. Any integer thus selects one of the
    // four styles.
    style = ((style % kHairStyles) + kHairStyles) % kHairStyles;
    Shape hair = hairFrontShape(style);
    outlined(c, hair, Color::grey(0.94f), kLine);
    hairDetails(c, hair, style, true);
    // The band is on the front piece because the cap would cover it on the back one. Being part of
    // a tinted piece, it comes out as a darker tone of the hair colour.
    if (style == 2)
        c.paint(Shape::ellipse({378, 170}, 15, 20), Color::grey(0.55f));  // the band of the ponytail
}

void Figure::drawSkin(Canvas& c) {
    // The outline is taken from the union of all parts, so it runs around the silhouette only.
    // Outlining each part by itself would draw lines across the shoulders, hips and neck.
    Shape body = legs().unite(arms()).unite(torso()).unite(neck()).unite(ears()).unite(face());
    c.paint(body.grown(3), kSkinLine);
    c.paint(legs(), kSkinBase);
    c.paint(torso(), kSkinBase);
    c.paint(arms(), kSkinBase);
    c.paint(neck(), kSkinBase);
    // The shadow is clipped to the neck and must come before the face, which then covers its upper
    // half; what remains visible lies below the chin at y = 372.
    c.paint(Shape::ellipse({kAxis, 366}, 48, 26).intersect(neck()), kSkinShade);  // the shadow under the chin
    c.paint(ears(), kSkinBase);
    c.paint(Shape::ellipse({202, 274}, 6, 13).symmetric(kAxis), kSkinShade);
    // The face gets a line of its own, as the body outline does not separate the jaw from the
    // neck.
    c.paint(face().grown(2), kSkinLine);
    c.paint(face(), kSkinBase);
    c.paint(Shape::capsule({276, 434}, {252, 446}, 2).symmetric(kAxis), kSkinShade);  // collarbones
}

void Figure::drawFace(Canvas& c) {
    const Color brow = Color::hex(0x5A3A2E);
    c.paint(Shape::ellipse({238, 318}, 22, 12).symmetric(kAxis),
            Color::hex(0xFF7A8A).withAlpha(0.22f));  // cheeks
    c.paint(Shape::polyline({{236, 226}, {258, 216}, {284, 222}}, 4.5f).symmetric(kAxis), brow);
    // The nose is a single line right of the axis and is not mirrored, unlike the brows and
    // cheeks.
    c.paint(Shape::polyline({{304, 276}, {310, 302}, {298, 308}}, 2.5f),
            colors::black.withAlpha(0.2f));  // nose
    c.paint(bothSclera(), colors::white);
}

Point Figure::leftEye() { return kLeftEye; }
Point Figure::rightEye() { return kRightEye; }
// This matches the line between the lips in drawLip, also at y = 331; the two have to be changed
// together.
Point Figure::mouth() { return {kAxis, 331}; }

Shape Figure::headShape() { return face().unite(ears()); }

void Figure::drawHeadPlate(Canvas& canvas, const FigureLook& look, bool withHair) {
    // The head is drawn as in drawSkin, but on a separate canvas, because the tint applies to
    // everything on the canvas being laid down. Cheeks and nose go straight onto the target
    // afterwards and so keep their own colours.
    Canvas skin(kWidth, kHeight);
    skin.paint(ears().unite(face()).grown(3), kSkinLine);
    skin.paint(ears(), kSkinBase);
    skin.paint(Shape::ellipse({202, 274}, 6, 13).symmetric(kAxis), kSkinShade);
    skin.paint(face().grown(2), kSkinLine);
    skin.paint(face(), kSkinBase);
    canvas.draw(skin, 0, 0, look.skin);
    canvas.paint(Shape::ellipse({238, 318}, 22, 12).symmetric(kAxis), Color::hex(0xFF7A8A).withAlpha(0.22f));
    canvas.paint(Shape::polyline({{304, 276}, {310, 302}, {298, 308}}, 2.5f), colors::black.withAlpha(0.2f));
    // Without hair the plate ends here, and the caller can lay other hair over the bare head.
    if (!withHair) return;
    Canvas hair(kWidth, kHeight);
    drawHairFront(hair, look.hairStyle);
    canvas.draw(hair, 0, 0, look.hair);
}

void Figure::drawStageBody(Canvas& canvas, const FigureLook& look, bool withHair) {
    if (withHair) {
        Canvas back(kWidth, kHeight);
        drawHairBack(back, look.hairStyle);
        canvas.draw(back, 0, 0, look.hair);
    }
    Canvas skin(kWidth, kHeight);
    drawSkin(skin);
    canvas.draw(skin, 0, 0, look.skin);
    drawDress(canvas, look.dress);
    // The plate comes last, so the head and the front locks lie over the dress. It repaints the
    // face that drawSkin has already drawn, at the same place and in the same skin colour.
    drawHeadPlate(canvas, look, withHair);
}

void Figure::drawEyeColor(Canvas& c) {
    Shape clipTo = bothSclera();
    for (Point e : {kLeftEye, kRightEye}) {
        // The iris sits 1 pixel below the eye's centre with a radius of 13, so near the lids it
        // can pass the white (half-height 14) and is clipped to it. The pupil, with radius 5, lies
        // well inside and needs no clipping. Its dark grey stays dark under any tint.
        Point iris{e.x, e.y + 1};
        c.paint(Shape::circle(iris, 13).intersect(clipTo), Color::grey(0.72f));
        c.paint(Shape::circle(iris, 10.5f).intersect(clipTo), Color::grey(0.96f));
        c.paint(Shape::circle(iris, 5), Color::grey(0.18f));
    }
}

void Figure::drawEyeLine(Canvas& c) {
    const Color lash = Color::hex(0x2A1A24);
    for (Point e : {kLeftEye, kRightEye}) {
        // The rectangle ends at e.y - 4 and keeps only the top of the ring. That arc peaks near
        // e.y - 16, just above the edge of the white at e.y - 14.
        Shape upper = Shape::ring({e.x, e.y + 10}, 26, 5).intersect(Shape::rect(e.x - 40, e.y - 40, 80, 36));
        c.paint(upper, lash);
        // The sign points away from the nose, so the lash stroke ends at x = 229 for the left eye
        // and 371 for the right. The highlight below has no sign: it sits right of both centres,
        // as light from one side would.
        float outer = e.x < kAxis ? -1.0f : 1.0f;
        c.paint(Shape::capsule({e.x + outer * 24, e.y - 6}, {e.x + outer * 33, e.y - 13}, 2.5f), lash);
        c.paint(Shape::circle({e.x + 4, e.y - 4}, 3.5f), colors::white);
    }
}

void Figure::drawEyeClosed(Canvas& c) {
    for (Point e : {kLeftEye, kRightEye}) {
        // The skin patch is 3 pixels larger than the white, so it hides the white and iris of an
        // open eye beneath it. It uses the skin base so that the skin's tint makes it blend in.
        c.paint(sclera(e).grown(3), kSkinBase);
        // Here the ring's centre is above the eye and only its lowest part is kept, so the closed
        // lid curves downwards, opposite to the open lash line.
        Shape lid = Shape::ring({e.x, e.y - 12}, 26, 4).intersect(Shape::rect(e.x - 30, e.y + 4, 60, 20));
        c.paint(lid, Color::grey(0.35f));
    }
}

void Figure::drawLip(Canvas& c) {
    Path upper({276, 330});
    upper.quadTo({288, 318}, {kAxis, 324}).quadTo({312, 318}, {324, 330}).quadTo({kAxis, 334}, {276, 330});
    // Cut at y = 330, the ellipse keeps only its lower part, which joins the upper lip along the
    // line between the corners.
    Shape lower = Shape::ellipse({kAxis, 334}, 19, 9).intersect(Shape::rect(270, 330, 60, 20));
    // The grey of 0.9 leaves room for the white highlight: after tinting, the highlight shows the
    // full lip colour and the rest a slightly darker one.
    c.paint(upper.shape().unite(lower), Color::grey(0.9f));
    c.paint(Shape::capsule({280, 331}, {320, 331}, 1.5f), Color::grey(0.5f));
    c.paint(Shape::ellipse({306, 337}, 6, 2.5f), colors::white);
}

void Figure::drawDress(Canvas& c, const DressLook& d) {
    int style = ((d.style % 3) + 3) % 3;
    const Color line = d.main.darker(0.45f), shade = d.main.darker(0.16f);
    // Shoes, then skirt or trousers, then the top: each layer may cover the edge of the one
    // before.
    outlined(c, shoes(), d.shoes, d.shoes.darker(0.5f), 2);
    c.paint(Shape::ellipse({252, 1298}, 8, 5).symmetric(kAxis), d.shoes.lighter(0.35f));
    if (style != 0) {
        Shape bottom = skirtShape(style);
        // The trim colour is the main colour of the skirt or trousers here, whereas on the dress
        // it colours the belt.
        Color bottomColor = d.trim;
        outlined(c, bottom, bottomColor, bottomColor.darker(0.45f));
        if (style == 1)
            for (float x : {262.0f, 300.0f, 338.0f})
                c.paint(Shape::capsule({x, 712}, {x + (x - kAxis) * 0.5f, 984}, 2).intersect(bottom),
                        bottomColor.darker(0.2f));
        else
            c.paint(Shape::capsule({kAxis, 800}, {kAxis, 860}, 2), bottomColor.darker(0.3f));
    }
    Shape top = dressShape(style);
    outlined(c, top, d.main, line);
    switch (style) {
        case 0: {
            for (float x : {250.0f, 300.0f, 350.0f})
                c.paint(Shape::capsule({x, 740}, {x + (x - kAxis) * 1.1f, 1040}, 2.5f).intersect(top), shade);
            // The belt spans x = 244 to 356, 8 pixels more than the waist on each side, and so
            // covers the dress's outline there. The buckle sits at its middle height, 698.
            c.paint(Shape::roundRect(244, 686, 112, 24, 8), d.trim);
            c.paint(Shape::circle({kAxis, 698}, 10), d.trim.lighter(0.4f));
            break;
        }
        case 1: {
            Shape stripes = Shape::rect(0, 560, 600, 18).unite(Shape::rect(0, 610, 600, 18));
            // The stripes are as wide as the canvas and get their form from the clip, sleeves
            // included. Shrinking the top by 2 keeps them off its outline.
            c.paint(stripes.intersect(top.grown(-2)), d.trim.lighter(0.5f));
            c.paint(Shape::star({kAxis, 500}, 24, 10, 5), d.trim.lighter(0.3f));
            break;
        }
        default: {
            c.paint(Shape::polygon({{kAxis, 500}, {268, 424}, {252, 470}}).symmetric(kAxis),
                    d.main.lighter(0.35f));
            for (float y : {560.0f, 630.0f, 700.0f}) c.paint(Shape::circle({kAxis, y}, 6), d.trim);
            c.paint(Shape::capsule({kAxis, 520}, {kAxis, 800}, 1.5f), line.withAlpha(0.6f));
            break;
        }
    }
}

void Figure::drawComposite(Canvas& canvas, const FigureLook& look) {
    // Each piece needs a fresh canvas, since tinting applies to a whole canvas. Drawing several
    // pieces on one would give them all the same colour.
    auto tinted = [&](const std::function<void(Canvas&)>& draw, Color tint) {
        Canvas piece(kWidth, kHeight);
        draw(piece);
        canvas.draw(piece, 0, 0, tint);
    };
    tinted([&](Canvas& c) { drawHairBack(c, look.hairStyle); }, look.hair);
    tinted(drawSkin, look.skin);
    drawDress(canvas, look.dress);
    drawFace(canvas);
    tinted(drawEyeColor, look.eyes);
    drawEyeLine(canvas);
    tinted(drawLip, look.lips);
    // The front hair comes last, so the fringe lies over the brows and the long locks over the
    // dress.
    tinted([&](Canvas& c) { drawHairFront(c, look.hairStyle); }, look.hair);
}

}  // namespace art
