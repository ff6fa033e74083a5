#include "app/tools/ThumbnailArt.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/tools/ArtCatalog.h"
#include "app/tools/Emblems.h"
#include "app/tools/SeededRandom.h"
#include "app/tools/StoryPalette.h"
#include "state/GameConstants.h"

namespace art {

namespace {

std::string upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

void drawThumbnail(Canvas& canvas, TextPainter& text, int story) {
    const float size = static_cast<float>(ThumbnailArt::kSize);
    StoryPalette palette = StoryPalette::of(story);
    canvas.fill(Paint::linear({0, 0}, palette.top, {size, size}, palette.bottom));

    // Soft light spots, placed differently for every story.
    SeededRandom random(static_cast<uint32_t>(story) * 7919u);
    for (int i = 0; i < 9; ++i) {
        Point c{random.range(0, size), random.range(0, size)};
        float r = random.range(18, 70);
        canvas.paint(Shape::circle(c, r), palette.accent.withAlpha(random.range(0.08f, 0.2f)));
    }
    canvas.paint(Shape::circle({size * 0.5f, 160}, 118), colors::white.withAlpha(0.1f));
    Emblems::draw(canvas, palette.emblem, {size * 0.5f, 160}, 86, colors::white.withAlpha(0.95f),
                  palette.accent);

    // The title, as large as fits in the middle band, with a dark outline.
    std::string title = state::GameConstants::getFullStoryName(story);
    TextStyle style{76, true};
    const int boxWidth = 440, boxTop = 270, boxHeight = 150;
    style.size = text.fitSize(title, style, boxWidth, boxHeight, 28);
    int used = static_cast<int>(text.wrap(title, style, boxWidth).size()) * text.lineHeight(style);
    float top = boxTop + std::max(0, boxHeight - used) / 2.0f;
    text.drawWrapped(canvas, title, style, {size / 2, top}, boxWidth, TextPainter::Align::Centre,
                     colors::white, std::max(2, style.size / 18), palette.deep.withAlpha(0.85f));

    // The genre line on a pill near the bottom edge.
    std::string genre = upper(state::GameConstants::getGenre(story));
    TextStyle genreStyle{22, true};
    int genreWidth = std::min(440, text.width(genre, genreStyle) + 40);
    canvas.paint(Shape::roundRect((size - genreWidth) / 2, 440, static_cast<float>(genreWidth), 40, 20),
                 palette.deep.withAlpha(0.6f));
    text.drawLine(canvas, genre, genreStyle, {size / 2, 447}, TextPainter::Align::Centre,
                  palette.accent.lighter(0.35f));

    // A thin inner frame.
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
