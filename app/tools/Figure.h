#pragma once
#include "app/tools/Canvas.h"

namespace art {

// An outfit: its cut (0 sleeveless A-line dress, 1 tee and skirt, 2 long-sleeved blouse and trousers)
// and its colours.
struct DressLook {
    int style = 0;
    Color main;
    Color trim;
    Color shoes;
};

// A heroine's look with every colour chosen.
struct FigureLook {
    Color skin;
    Color hair;
    Color eyes;
    Color lips;
    int hairStyle = 1;  // 0 long and straight, 1 bob, 2 ponytail, 3 curls
    DressLook dress;
};

// The heroine figure, standing and facing the viewer, on a 600 x 1400 transparent canvas. Every piece is
// drawn at the same place of that canvas, so pieces drawn on top of each other at the same size line up.
// The pieces that the game tints by a colour (skin, eye colour, closed eyelids, lips, hair) are drawn in
// white and greys, so that the tint gives their colour; the others are drawn in colour.
//
// Stacking order, bottom to top: hair back, skin, dress, face, eye colour, eye line, lips, closed
// eyelids (shown while blinking), hair front.
class Figure {
  public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 1400;
    static constexpr int kHairStyles = 4;

    // Tinted pieces (white and greys).
    static void drawHairBack(Canvas& canvas, int hairStyle);
    static void drawHairFront(Canvas& canvas, int hairStyle);
    static void drawSkin(Canvas& canvas);
    static void drawEyeColor(Canvas& canvas);
    static void drawEyeClosed(Canvas& canvas);
    static void drawLip(Canvas& canvas);
    // Pieces in colour.
    static void drawFace(Canvas& canvas);
    static void drawEyeLine(Canvas& canvas);
    static void drawDress(Canvas& canvas, const DressLook& dress);

    // The whole heroine, eyes open, each tinted piece multiplied by its colour of the look.
    static void drawComposite(Canvas& canvas, const FigureLook& look);

    // Stage figures. The head plate is the face without eyes, brows and mouth (skin, ears, cheeks, nose)
    // with the hair front over it, in the look's colours: laid over a whole figure it hides the face drawn
    // there, so that the stage's face and mouth drawings can go on top. The stage body is the whole
    // figure with such a face.
    static void drawHeadPlate(Canvas& canvas, const FigureLook& look, bool withHair = true);
    static void drawStageBody(Canvas& canvas, const FigureLook& look, bool withHair = true);
    // The shape of the head (face and ears), for drawing hair and hats that fit it.
    static Shape headShape();
    // The centres of the eyes and of the mouth on the figure's canvas.
    static Point leftEye();
    static Point rightEye();
    static Point mouth();
};

}  // namespace art
