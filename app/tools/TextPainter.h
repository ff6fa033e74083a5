#pragma once
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "app/tools/Canvas.h"
#include "app/tools/Paint.h"
#include "app/tools/Point.h"

struct _TTF_Font;

namespace art {

struct TextStyle {
    int size = 48;  // pixel size of the font
    bool bold = false;
};

// A text's coverage: 0..1 per pixel, rows top to bottom.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;
};

// Text drawn with the DejaVu Sans fonts through SDL2_ttf, into a canvas. It needs no window or
// renderer; a missing font is reported by ready() and error(), and then nothing is drawn. Pictures may be
// drawn on several threads: the painter lets one text operation run at a time.
class TextPainter {
  public:
    enum class Align { Left, Centre, Right };
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

    explicit TextPainter(const std::string& fontDir = kDefaultFontDir);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ready() const;
    std::string error() const;

    int width(const std::string& text, const TextStyle& style);
    int lineHeight(const TextStyle& style);
    // Greedy word wrap at spaces; a word wider than maxWidth stays alone on its line.
    std::vector<std::string> wrap(const std::string& text, const TextStyle& style, int maxWidth);
    // The largest size from style.size down to minSize at which the wrapped text fits maxWidth x maxHeight
    // (minSize when none does).
    int fitSize(const std::string& text, TextStyle style, int maxWidth, int maxHeight, int minSize);
    TextMask mask(const std::string& text, const TextStyle& style, int outline = 0);

    // One line, its top at anchor.y and aligned on anchor.x; an outline of outline pixels is drawn
    // first with outlinePaint. Returns the line height.
    int drawLine(Canvas& canvas, const std::string& text, const TextStyle& style, Point anchor, Align align,
                 const Paint& paint, int outline = 0, const Paint& outlinePaint = colors::black);
    // Wrapped text from anchor.y downwards; returns the height used.
    int drawWrapped(Canvas& canvas, const std::string& text, const TextStyle& style, Point anchor,
                    int maxWidth, Align align, const Paint& paint, int outline = 0,
                    const Paint& outlinePaint = colors::black, float lineSpacing = 1.0f);

  private:
    _TTF_Font* font(const TextStyle& style, int outline);
    std::string regularPath_;
    std::string boldPath_;
    std::string error_;
    bool initialised_ = false;
    mutable std::recursive_mutex mutex_;
    std::map<std::tuple<int, bool, int>, _TTF_Font*> fonts_;
};

}  // namespace art
