#include "app/tools/ThumbnailArt.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/tools/ArtCatalog.h"
#include "app/tools/BackgroundArt.h"
#include "app/tools/CastArt.h"
#include "app/tools/Emblems.h"
#include "app/tools/Figure.h"
#include "app/tools/HeroineArt.h"
#include "app/tools/SeededRandom.h"
#include "app/tools/StoryPalette.h"
#include "state/GameConstants.h"

namespace art {

namespace {

std::string upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// What each cover shows of its story: a place and who stands there with the heroine (none: she is
// alone), and the emblem's corner.
struct Cover {
    int story;
    const char* place;
    const char* other;
};

const Cover kCovers[] = {
    {1, "SchoolFront", "Zoe"},  // the new girl's first morning at Maple Ridge High
    {2, "Cafe", "Leo"},         // a café at dawn and the sketching regular
    {3, "Gates", "Radu"},       // the gothic school on the cliff and its dark-haired student
    {4, "MainStreet", "Devu"},  // back in her home town, the one she left behind
    {5, "Forest", "Wren"},      // the foggy forest and the pale girl who haunts it
    {6, "Hall", "Isadora"},     // the grand hall of the Quinta and the grandmother who keeps its secrets
    {7, "Station", "Ezra"},     // the old station clock at midnight and the
                                // clockmaker under it
    {8, "Street", nullptr},
    {9, "Cafe", nullptr},
    {10, "Lane", "Ezra"},
    {11, "Pier", "Kai"},
    {12, "Arena", "Zaviro"},  // the barista and the pop star under the lights of
                              // his tour
    {13, "Beach", "Rafe"},    // the island beach and the boat captain who doesn't do guests
    {14, "House", "Mira"},    // the dark house on the hill and the girl in its mirror
};

void figure(Canvas& canvas, int story, const char* other, int x, int y, bool heroine) {
    Canvas whole(Figure::kWidth, Figure::kHeight);
    if (heroine) {
        Figure::drawComposite(
            whole, story <= 11 ? HeroineArt::readyMadeLook(story, 1) : HeroineArt::readyMadeLook(story, 2));
    } else {
        if (!CastArt::drawMember(whole, story, other)) return;
        // The stage gives the cast their faces; on the cover they get open eyes and lips of their own.
        Figure::drawFace(whole);
        Canvas eyes(Figure::kWidth, Figure::kHeight), lips(Figure::kWidth, Figure::kHeight);
        Figure::drawEyeColor(eyes);
        Figure::drawLip(lips);
        whole.draw(eyes, 0, 0, Color::hex(0x4A3020));
        Figure::drawEyeLine(whole);
        whole.draw(lips, 0, 0, Color::hex(0xB5525E));
    }
    // Knees up, at a third of the size.
    Canvas small = whole.cropped(0, 60, Figure::kWidth, 1000).scaled(180, 300);
    canvas.draw(small, x, y);
}

void drawThumbnail(Canvas& canvas, TextPainter& text, int story) {
    const float size = static_cast<float>(ThumbnailArt::kSize);
    StoryPalette palette = StoryPalette::of(story);
    canvas.fill(Paint::linear({0, 0}, palette.top, {size, size}, palette.bottom));
    const Cover* cover = nullptr;
    for (const Cover& c : kCovers)
        if (c.story == story) cover = &c;

    // The place, the middle of the picture at the cover's width.
    if (cover) {
        Canvas place(BackgroundArt::kWidth, BackgroundArt::kHeight);
        if (BackgroundArt::drawPlace(place, text, story, cover->place)) {
            Canvas scaled = place.scaled(512, 910);
            canvas.draw(scaled.cropped(0, 230, 512, 512), 0, 0);
        }
        bool two = cover->other != nullptr;
        figure(canvas, story, nullptr, two ? 70 : 166, 200, true);
        if (two) figure(canvas, story, cover->other, 262, 200, false);
    }
    // A dark band for the title, the emblem in the top corner.
    canvas.paint(Shape::rect(0, 300, size, 212),
                 Paint::vertical(300, palette.deep.withAlpha(0.0f), 380, palette.deep.withAlpha(0.85f)));
    canvas.paint(Shape::circle({452, 60}, 40), palette.deep.withAlpha(0.55f));
    Emblems::draw(canvas, palette.emblem, {452, 60}, 30, colors::white.withAlpha(0.95f), palette.accent);

    std::string title = state::GameConstants::getFullStoryName(story);
    TextStyle style{64, true};
    const int boxWidth = 460, boxTop = 350, boxHeight = 90;
    style.size = text.fitSize(title, style, boxWidth, boxHeight, 26);
    int used = static_cast<int>(text.wrap(title, style, boxWidth).size()) * text.lineHeight(style);
    float top = boxTop + std::max(0, boxHeight - used) / 2.0f;
    text.drawWrapped(canvas, title, style, {size / 2, top}, boxWidth, TextPainter::Align::Centre,
                     colors::white, std::max(2, style.size / 18), palette.deep.withAlpha(0.9f));

    std::string genre = upper(state::GameConstants::getGenre(story));
    TextStyle genreStyle{22, true};
    int genreWidth = std::min(440, text.width(genre, genreStyle) + 40);
    canvas.paint(Shape::roundRect((size - genreWidth) / 2, 452, static_cast<float>(genreWidth), 38, 19),
                 palette.deep.withAlpha(0.7f));
    text.drawLine(canvas, genre, genreStyle, {size / 2, 458}, TextPainter::Align::Centre,
                  palette.accent.lighter(0.35f));

    Shape frame = Shape::roundRect(10, 10, size - 20, size - 20, 28)
                      .subtract(Shape::roundRect(15, 15, size - 30, size - 30, 24));
    canvas.paint(frame, colors::white.withAlpha(0.4f));
}

}  // namespace

void ThumbnailArt::addTo(ArtCatalog& catalog) {
    for (int n = 1; n <= state::GameConstants::totalNumberOfStories; ++n)
        catalog.add("Story" + std::to_string(n) + "Thumb", kSize, kSize,
                    [n](Canvas& canvas, TextPainter& text) { drawThumbnail(canvas, text, n); });
}

}  // namespace art
