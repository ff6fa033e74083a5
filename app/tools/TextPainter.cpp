/*
 * Measures, wraps and draws text with cached SDL2_ttf fonts. font() opens a font on first use and
 * keeps it; mask() renders text to coverage values, and drawLine() and drawWrapped() paint those
 * on a canvas. The text methods lock mutex_ and call one another while holding it, which is why it
 * is recursive. A failure to find or open a font stays in error_, and from then on font() returns
 * nullptr and its callers fall back to empty or default results.
 */
#include "app/tools/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace art {

TextPainter::TextPainter(const std::string& fontDir)
    : regularPath_(fontDir + "/DejaVuSans.ttf"), boldPath_(fontDir + "/DejaVuSans-Bold.ttf") {
    // Both files are checked before SDL2_ttf starts, so a missing font leaves initialised_ false
    // and the destructor has nothing to shut down.
    for (const std::string& path : {regularPath_, boldPath_}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            error_ = "font not found: " + path + " (install fonts-dejavu-core or pass --fonts DIR)";
            return;
        }
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    initialised_ = true;
}

TextPainter::~TextPainter() {
    // Fonts have to be closed before TTF_Quit().
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

bool TextPainter::ready() const {
    std::lock_guard lock(mutex_);
    return error_.empty();
}

std::string TextPainter::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// Callers hold mutex_, since this reads and fills fonts_ and may set error_. The key uses the
// clamped values, so sizes 2 and 4 share one font; an outlined font is a separate entry because
// the outline is a setting of the opened font.
TTF_Font* TextPainter::font(const TextStyle& style, int outline) {
    if (!error_.empty()) return nullptr;
    auto key = std::make_tuple(std::clamp(style.size, 4, 1000), style.bold, std::max(outline, 0));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = style.bold ? boldPath_ : regularPath_;
    TTF_Font* f = TTF_OpenFont(path.c_str(), std::get<0>(key));
    if (!f) {
        error_ = "cannot open the font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (std::get<2>(key) > 0) TTF_SetFontOutline(f, std::get<2>(key));
    fonts_[key] = f;
    return f;
}

int TextPainter::width(const std::string& text, const TextStyle& style) {
    std::lock_guard lock(mutex_);
    TTF_Font* f = font(style, 0);
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextPainter::lineHeight(const TextStyle& style) {
    std::lock_guard lock(mutex_);
    TTF_Font* f = font(style, 0);
    // Without a font the size stands in, so that callers still move down by a line.
    return f ? TTF_FontLineSkip(f) : style.size;
}

std::vector<std::string> TextPainter::wrap(const std::string& text, const TextStyle& style, int maxWidth) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // The test for an empty line lets an overlong first word through; otherwise an empty line
        // would be pushed before it.
        if (!line.empty() && width(candidate, style) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int TextPainter::fitSize(const std::string& text, TextStyle style, int maxWidth, int maxHeight, int minSize) {
    std::lock_guard lock(mutex_);
    // From 64 with a minimum of 26 it tries 64, 62 and so on to 28, then returns 26 without
    // measuring it.
    for (int size = style.size; size > minSize; size -= 2) {
        style.size = size;
        std::vector<std::string> lines = wrap(text, style, maxWidth);
        bool fits = static_cast<int>(lines.size()) * lineHeight(style) <= maxHeight;
        // wrap() leaves an overlong word on its line, so the height alone does not prove a fit.
        for (const std::string& l : lines) fits = fits && width(l, style) <= maxWidth;
        if (fits) return size;
    }
    return minSize;
}

TextMask TextPainter::mask(const std::string& text, const TextStyle& style, int outline) {
    std::lock_guard lock(mutex_);
    TextMask m;
    TTF_Font* f = font(style, outline);
    if (!f || text.empty()) return m;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return m;
    // The fixed format puts alpha in the top byte, where the loop reads it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return m;
    m.width = s->w;
    m.height = s->h;
    m.alpha.resize(static_cast<size_t>(m.width) * m.height);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // pitch is the row length in bytes and may exceed four times the width, so rows are found
        // through it.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            m.alpha[static_cast<size_t>(y) * m.width + x] = (row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return m;
}

int TextPainter::drawLine(Canvas& canvas, const std::string& text, const TextStyle& style, Point anchor,
                          Align align, const Paint& paint, int outline, const Paint& outlinePaint) {
    std::lock_guard lock(mutex_);
    TextMask m = mask(text, style);
    int left = static_cast<int>(anchor.x);
    if (align == Align::Centre) left = static_cast<int>(anchor.x - m.width / 2.0f);
    if (align == Align::Right) left = static_cast<int>(anchor.x) - m.width;
    int top = static_cast<int>(anchor.y);
    if (outline > 0) {
        // The outlined mask has the outline as an extra margin around the text, so it starts that
        // much further left and up to stay centred on the fill.
        TextMask o = mask(text, style, outline);
        canvas.paintMask(o.alpha, o.width, o.height, left - outline, top - outline, outlinePaint);
    }
    canvas.paintMask(m.alpha, m.width, m.height, left, top, paint);
    return lineHeight(style);
}

int TextPainter::drawWrapped(Canvas& canvas, const std::string& text, const TextStyle& style, Point anchor,
                             int maxWidth, Align align, const Paint& paint, int outline,
                             const Paint& outlinePaint, float lineSpacing) {
    std::lock_guard lock(mutex_);
    float y = anchor.y;
    // y stays a float so that fractions from lineSpacing add up across the lines; text without
    // words returns 0.
    for (const std::string& line : wrap(text, style, maxWidth))
        y += drawLine(canvas, line, style, {anchor.x, y}, align, paint, outline, outlinePaint) * lineSpacing;
    return static_cast<int>(y - anchor.y);
}

}  // namespace art
