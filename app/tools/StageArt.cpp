/*
 * Registers the stage figures' faces, mouths and head plates in the art catalogue, each as a named
 * drawing closure. A table of looks drives the faces: each entry goes through drawFace to eye and
 * brow, while mouths are chosen by name in drawMouth. The drawings use whole-figure coordinates,
 * and head then cuts the same window out of each, which keeps the separate pictures aligned when
 * stacked. Within a picture, later paint covers earlier paint, so the order of the calls matters.
 */
#include "app/tools/StageArt.h"

#include <cmath>
#include <map>
#include <tuple>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Figure.h"
#include "app/tools/HeroineArt.h"
#include "app/tools/Path.h"

namespace art {
namespace {

const Color kLash = Color::hex(0x2A1A24);
const Color kBrow = Color::hex(0x4A2E24);
const Color kIris = Color::hex(0x5B3A29);
const Color kBlush = Color::hex(0xFF5A78);
const Color kTear = Color::hex(0x7EC8F2);
const Color kLipColor = Color::hex(0xC8485A);
const Color kMouthInside = Color::hex(0x6B1E2C);

// How the eyes and brows of one drawing look.
struct FaceLook {
    // Happy and Closed are drawn as lines alone, so look and sparkle have no effect on them; the
    // other kinds share one eyeball that is scaled, clipped or has its iris lowered.
    enum class Eyes { Open, Happy, Closed, Wide, Half, Narrow, Down };
    Eyes left = Eyes::Open, right = Eyes::Open;
    Point look{0, 0};                      // where the pupils look
    float browRaiseL = 0, browRaiseR = 0;  // pixels up
    float browTiltL = 0, browTiltR = 0;    // inner end up (positive, sad) or down (negative, cross)
    float blush = 0;                       // 0 none to 1 strong
    bool tear = false, sweat = false, sparkle = false, laughTears = false, pale = false, questionMark = false;
};

Shape sclera(Point e, float scale = 1) { return Shape::ellipse(e, 25 * scale, 14 * scale); }

void eye(Canvas& c, Point e, FaceLook::Eyes kind, Point look, bool sparkle) {
    using Eyes = FaceLook::Eyes;
    switch (kind) {
        case Eyes::Happy: {
            // The rectangle ends 6 pixels above the ring's centre, so only an upward arch is left.
            Shape arc =
                Shape::ring({e.x, e.y + 10}, 20, 5).intersect(Shape::rect(e.x - 30, e.y - 20, 60, 24));
            c.paint(arc, kLash);
            return;
        }
        case Eyes::Closed:
            c.paint(Shape::capsule({e.x - 20, e.y + 2}, {e.x + 20, e.y + 2}, 3), kLash);
            c.paint(Shape::capsule({e.x - 12, e.y + 6}, {e.x - 16, e.y + 12}, 1.5f), kLash);
            c.paint(Shape::capsule({e.x + 12, e.y + 6}, {e.x + 16, e.y + 12}, 1.5f), kLash);
            return;
        default:
            break;
    }
    float scale = kind == Eyes::Wide ? 1.25f : 1.0f;
    Shape white = sclera(e, scale);
    // The white spans 14 pixels above and below e, so this leaves the lower 17 of its 28 rows;
    // Narrow keeps the middle 12.
    if (kind == Eyes::Half) white = white.intersect(Shape::rect(e.x - 40, e.y - 3, 80, 40));
    if (kind == Eyes::Narrow) white = white.intersect(Shape::rect(e.x - 40, e.y - 6, 80, 12));
    c.paint(white.grown(2), kLash.withAlpha(0.5f));
    c.paint(white, colors::white);
    float iris = kind == Eyes::Wide ? 8 : 12;
    // Figures face the lower stage positions (the left) unless turned; the eyes look that way too.
    Point centre = e + look + Point{-4, 0} + (kind == Eyes::Down ? Point{0, 5} : Point{0, 1});
    // Clipping to the white lets the lids cover the iris: in a Half eye with no vertical look, it
    // reaches up to e.y - 11 but is cut at e.y - 3.
    c.paint(Shape::circle(centre, iris).intersect(white), kIris);
    c.paint(Shape::circle(centre, iris * 0.45f).intersect(white), Color::hex(0x1A0F0A));
    c.paint(Shape::circle(centre + Point{4, -4}, sparkle ? 5.0f : 3.0f).intersect(white), colors::white);
    if (sparkle) c.paint(Shape::star(centre + Point{-5, 4}, 5, 2, 4).intersect(white), colors::white);
    // The upper lid line follows the shape of the open part.
    if (kind == Eyes::Half || kind == Eyes::Narrow) {
        // These heights repeat the tops of the clip rectangles above; change both together, or the
        // lid line leaves the edge of the white.
        float top = kind == Eyes::Half ? e.y - 3 : e.y - 6;
        c.paint(Shape::capsule({e.x - 25, top}, {e.x + 25, top}, 3.5f), kLash);
        return;
    }
    // The rectangle keeps the upper arc only, ending at e.y - 4 at normal size and at e.y - 14 for
    // a wide eye (36 - 4 * 0.25 * 10 = 26). The top of the arc runs 2 to 2.5 pixels above the
    // white.
    Shape lid = Shape::ring({e.x, e.y + 10 * scale}, 26 * scale, 5)
                    .intersect(Shape::rect(e.x - 40, e.y - 40, 80, 36 - 4 * (scale - 1) * 10));
    c.paint(lid, kLash);
}

void brow(Canvas& c, Point e, bool left, float raise, float tilt) {
    // The left eye has the lower x, so its inner end, towards the nose, is on the plus side.
    float inner = e.x + (left ? 22.0f : -22.0f), outer = e.x + (left ? -24.0f : 24.0f);
    // y grows downwards, so raise and tilt are subtracted. With Anger's raise of -4 and tilt of
    // -12, y is e.y - 36 and the inner end drops to e.y - 24.
    float y = e.y - 40 - raise;
    c.paint(Shape::polyline({{outer, y + 4}, {e.x, y - 4}, {inner, y - tilt}}, 4.5f), kBrow);
}

void drawFace(Canvas& c, const FaceLook& f) {
    const Point l = Figure::leftEye(), r = Figure::rightEye();
    if (f.pale)
        c.paint(Shape::rect(220, 210, 160, 30).intersect(Shape::ellipse({300, 228}, 80, 20)),
                Color::hex(0x7C8CF0).withAlpha(0.25f));
    if (f.blush > 0) {
        // Any blush starts from a quarter opacity: 0.3 gives 0.355 and 1 gives 0.6.
        Color b = kBlush.withAlpha(0.25f + 0.35f * f.blush);
        c.paint(Shape::ellipse({238, 306}, 24, 12).symmetric(300), b);
        if (f.blush >= 1)
            for (float dx : {-10.0f, 0.0f, 10.0f}) {
                // The strokes on both cheeks lean the same way, which symmetric(300) would not
                // give, so each side is painted on its own.
                c.paint(Shape::capsule({238 + dx - 3, 300}, {238 + dx - 7, 312}, 1.5f), kBlush);
                c.paint(Shape::capsule({362 + dx - 3, 300}, {362 + dx - 7, 312}, 1.5f), kBlush);
            }
    }
    eye(c, l, f.left, f.look, f.sparkle);
    eye(c, r, f.right, f.look, f.sparkle);
    brow(c, l, true, f.browRaiseL, f.browTiltL);
    brow(c, r, false, f.browRaiseR, f.browTiltR);
    if (f.tear) c.paint(Shape::ellipse({r.x + 4, r.y + 26}, 5, 9), kTear);
    if (f.laughTears)
        for (Point e : {l, r})
            c.paint(Shape::ellipse({e.x + (e.x < 300 ? -26.0f : 26.0f), e.y + 4}, 5, 7), kTear);
    if (f.sweat) {
        Path drop({392, 196});
        drop.quadTo({404, 220}, {398, 232}).quadTo({386, 236}, {384, 224}).quadTo({384, 212}, {392, 196});
        c.paint(drop.shape(), kTear);
        c.paint(Shape::circle({390, 224}, 2.5f), colors::white);
    }
    if (f.questionMark) {
        c.paint(Shape::ring({408, 160}, 14, 5).intersect(Shape::rect(390, 140, 40, 26)), kBrow);
        c.paint(Shape::capsule({420, 164}, {408, 180}, 2.5f), kBrow);
        c.paint(Shape::circle({408, 192}, 3.5f), kBrow);
    }
}

const std::map<std::string, FaceLook>& faceLooks() {
    using E = FaceLook::Eyes;
    // Built once, on the first call. The map sorts by name, so faces() and addTo follow that
    // order, not the order below.
    static const std::map<std::string, FaceLook> looks = [] {
        std::map<std::string, FaceLook> m;
        auto add = [&](const std::string& name, FaceLook f) { m[name] = f; };
        // One variable is reused for all the looks, and add copies it. Resetting it with {} before
        // a new look keeps settings such as tear or blush from carrying over.
        FaceLook f;
        add("Idle1", f);
        f = {};
        // eye adds -4 to this, so 6 puts the pupils 2 pixels to the right of centre, while the 0
        // of Idle1 leaves them 4 to the left.
        f.look = {6, 0};
        add("Idle2", f);
        f = {};
        f.browRaiseL = f.browRaiseR = 6;
        f.look = {0, -2};
        add("Talking", f);
        f = {};
        f.look = {-7, -2};
        f.browTiltL = f.browTiltR = 4;
        f.browRaiseL = 3;
        add("Listening", f);
        f = {};
        f.browRaiseL = f.browRaiseR = 9;
        f.blush = 0.3f;
        f.sparkle = true;
        add("Happiness", f);
        f = {};
        f.left = f.right = E::Happy;
        f.blush = 0.4f;
        add("Smiling", f);
        f = {};
        f.left = f.right = E::Happy;
        f.browRaiseL = f.browRaiseR = 14;
        f.laughTears = true;
        f.blush = 0.5f;
        add("Laughter", f);
        f = {};
        f.left = f.right = E::Half;
        f.look = {0, 3};
        f.browTiltL = f.browTiltR = 10;
        f.tear = true;
        add("Sadness", f);
        f = {};
        f.left = f.right = E::Narrow;
        f.browTiltL = f.browTiltR = -12;
        f.browRaiseL = f.browRaiseR = -4;
        add("Anger", f);
        f = {};
        f.left = f.right = E::Wide;
        f.browRaiseL = f.browRaiseR = 20;
        add("Surprise", f);
        f = {};
        f.look = {-5, -4};
        f.browRaiseL = 12;
        f.browTiltR = -6;
        f.questionMark = true;
        add("Confusion", f);
        f = {};
        f.left = f.right = E::Down;
        // 1 is the threshold for the cheek strokes in drawFace; no other look here reaches it.
        f.blush = 1;
        f.browTiltL = f.browTiltR = 5;
        add("Blushing", f);
        f = {};
        f.left = f.right = E::Closed;
        f.blush = 0.8f;
        f.sweat = true;
        f.browTiltL = f.browTiltR = 8;
        add("Embarrassment", f);
        f = {};
        f.left = f.right = E::Wide;
        f.browTiltL = f.browTiltR = 12;
        f.browRaiseL = f.browRaiseR = 8;
        f.sweat = true;
        f.pale = true;
        add("FearWorry", f);
        // No reset comes between these two, so both names get the same look.
        add("FearWorry2", f);
        f = {};
        f.left = f.right = E::Half;
        f.look = {8, 0};
        f.browRaiseL = f.browRaiseR = -5;
        add("Irritated", f);
        f = {};
        f.look = {7, 0};
        f.browRaiseL = 16;
        f.browTiltR = -4;
        add("RaisedEyebrow", f);
        f = {};
        f.sparkle = true;
        f.browRaiseL = f.browRaiseR = 12;
        f.blush = 0.2f;
        f.look = {0, -3};
        add("Greeting", f);
        f = {};
        f.look = {9, 0};
        f.browTiltL = f.browTiltR = -4;
        add("Walking", f);
        f = {};
        f.left = E::Happy;
        f.browRaiseR = 8;
        f.blush = 0.3f;
        add("EyeWink", f);
        f = {};
        f.left = f.right = E::Half;
        f.look = {-8, 0};
        f.browRaiseR = 12;
        f.browTiltL = -8;
        add("Mischief", f);
        f = {};
        f.left = f.right = E::Half;
        f.look = {0, 2};
        f.browRaiseL = f.browRaiseR = -2;
        add("Bored", f);
        f = {};
        f.look = {-6, -3};
        f.browRaiseL = 14;
        f.browRaiseR = 4;
        f.browTiltR = 3;
        add("Questioning", f);
        f = {};
        f.left = f.right = E::Half;
        f.look = {9, 1};
        f.browTiltL = f.browTiltR = -7;
        add("Disagree", f);
        f = {};
        f.left = f.right = E::Narrow;
        f.look = {8, 2};
        f.browTiltL = f.browTiltR = -9;
        f.browRaiseR = -6;
        add("Disgust", f);
        f = {};
        f.left = f.right = E::Half;
        // This puts the iris centre at e.y - 4, just above the half lid's edge at e.y - 3, so only
        // its lower part shows.
        f.look = {0, -5};
        f.browRaiseL = f.browRaiseR = 10;
        add("Arrogance", f);
        f = {};
        f.left = f.right = E::Happy;
        f.browRaiseL = f.browRaiseR = 10;
        f.sparkle = true;
        f.blush = 0.6f;
        add("Victorious", f);
        f = {};
        f.left = f.right = E::Wide;
        f.browRaiseL = f.browRaiseR = 24;
        f.look = {0, -3};
        f.blush = 0.5f;
        add("Surprise2", f);
        return m;
    }();
    return looks;
}

// The mouths, drawn around the mouth centre; open is how far a speaking mouth opens.
void drawMouth(Canvas& c, const std::string& name) {
    // The name comes without its Mouth prefix. A name that matches no branch ends as the closed
    // lips, which is how None is drawn.
    const Point m = Figure::mouth();
    auto openMouth = [&](float w, float h) {
        Shape outer = Shape::ellipse(m, w, h);
        // The lips are the same ellipse 3 pixels larger, laid underneath; tongue and teeth are
        // clipped so they stay within the opening. At 16 x 14 the teeth take the top 4.9 pixels
        // and the tongue starts 2.1 below the centre.
        c.paint(outer.grown(3), kLipColor);
        c.paint(outer, kMouthInside);
        c.paint(Shape::ellipse({m.x, m.y + h * 0.55f}, w * 0.6f, h * 0.4f).intersect(outer),
                Color::hex(0xE86A7A));                                                             // tongue
        c.paint(Shape::rect(m.x - w, m.y - h, 2 * w, h * 0.35f).intersect(outer), colors::white);  // teeth
    };
    if (name == "Speaking") return openMouth(16, 14);
    if (name == "SpeakingShort") return openMouth(13, 9);
    if (name == "ExtraShortSpeaking") return openMouth(9, 5);
    if (name == "Happiness") {
        Shape smile =
            Shape::ellipse({m.x, m.y - 2}, 24, 16).intersect(Shape::rect(m.x - 30, m.y - 2, 60, 30));
        c.paint(smile.grown(3), kLipColor);
        c.paint(smile, kMouthInside);
        c.paint(Shape::rect(m.x - 24, m.y - 2, 48, 6).intersect(smile), colors::white);
        return;
    }
    if (name == "Anger") {
        // The ring's centre lies 16 below the mouth, so the part kept is its top, and the corners
        // turn down.
        Shape grim = Shape::ring({m.x, m.y + 16}, 18, 5).intersect(Shape::rect(m.x - 30, m.y - 10, 60, 20));
        c.paint(grim, kLipColor.darker(0.2f));
        c.paint(Shape::rect(m.x - 10, m.y + 0, 20, 5), colors::white.withAlpha(0.9f));
        return;
    }
    if (name == "Bored") {
        c.paint(Shape::capsule({m.x - 14, m.y + 2}, {m.x + 12, m.y}, 3), kLipColor);
        return;
    }
    if (name == "Disgust") {
        c.paint(Shape::polyline({{m.x - 18, m.y},
                                 {m.x - 8, m.y - 5},
                                 {m.x + 2, m.y + 3},
                                 {m.x + 12, m.y - 4},
                                 {m.x + 20, m.y + 2}},
                                3),
                kLipColor);
        return;
    }
    // None: small closed lips with a gentle curve.
    Shape lips = Shape::ellipse(m, 13, 5);
    c.paint(lips, kLipColor);
    c.paint(Shape::capsule({m.x - 11, m.y}, {m.x + 11, m.y}, 1.2f), kMouthInside);
}

// Draws on the whole figure's canvas, then keeps the head.
void head(ArtCatalog& catalog, const std::string& name, std::function<void(Canvas&)> draw) {
    catalog.add(name, StageArt::kHeadWidth, StageArt::kHeadHeight, [draw](Canvas& out, TextPainter&) {
        // A full-size canvas lets the drawing code use figure coordinates unchanged; whatever
        // falls outside the head window is lost in the crop.
        Canvas whole(Figure::kWidth, Figure::kHeight);
        draw(whole);
        out.draw(
            whole.cropped(StageArt::kHeadX, StageArt::kHeadY, StageArt::kHeadWidth, StageArt::kHeadHeight), 0,
            0);
    });
}

}  // namespace

const std::vector<std::string>& StageArt::faces() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, look] : faceLooks()) out.push_back(name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& StageArt::mouths() {
    // Each entry must start with Mouth, as addTo cuts off five letters, and the rest must be a
    // name that drawMouth handles.
    static const std::vector<std::string> names = {
        "MouthAnger", "MouthBored",    "MouthDisgust",       "MouthHappiness",
        "MouthNone",  "MouthSpeaking", "MouthSpeakingShort", "MouthExtraShortSpeaking"};
    return names;
}

void StageArt::addTo(ArtCatalog& catalog) {
    for (const auto& [name, look] : faceLooks()) {
        FaceLook f = look;
        head(catalog, "Face_" + name, [f](Canvas& c) { drawFace(c, f); });
    }
    for (const std::string& mouth : mouths()) {
        // MouthSpeakingShort becomes SpeakingShort, which selects the drawing and gives the
        // catalogue name Mouth_SpeakingShort.
        std::string shape = mouth.substr(5);
        head(catalog, "Mouth_" + shape, [shape](Canvas& c) { drawMouth(c, shape); });
    }
    // The head plates of the ready-made heroines of stories 1 to 11, laid over their dress pictures.
    for (int n = 1; n <= 11; ++n)
        for (int k = 1; k <= 3; ++k) {
            // The look is fetched here, at registration, and copied into the closure, once for
            // each of the 33 plates, such as S4_You2_Head.
            FigureLook look = HeroineArt::readyMadeLook(n, k);
            head(catalog, "S" + std::to_string(n) + "_You" + std::to_string(k) + "_Head",
                 [look](Canvas& c) { Figure::drawHeadPlate(c, look); });
        }
}

}  // namespace art
