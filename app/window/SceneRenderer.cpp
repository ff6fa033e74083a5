/*
 * Paints a list of quads and texts through an SDL renderer, either whole with draw() or only where
 * the list changed with update(). Each item goes through drawItem() to drawQuad() or drawText(),
 * which turn it into output-pixel corners and hand these to quad() or filled(). Along the way
 * fonts, set texts, pictures and stretched copies come from caches stamped with a shared drawing
 * counter, and evict() prunes them once the drawing is done. draw() also records a signature and a
 * pixel box for each item; update() compares against that record, so it falls back to draw() until
 * one exists.
 */
#include "app/window/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/InputField.h"

namespace app {
namespace {

using engine::Vec2;

constexpr int kMaxFontPixels = 512;
constexpr int kMaxTextureSide = 16384;
// Caps the lines of one text: at a line skip of 20 pixels, 8192 / 20 keeps the first 409 lines and
// textEntry() drops the rest.
constexpr int kMaxTextHeight = 8192;
// The kKeep limits count drawings, not time: the counter they are measured against stands still
// while update() finds nothing changed.
constexpr unsigned long kKeepTextDraws = 120;
constexpr unsigned long kKeepTextureDraws = 600;
constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxTexts = 1024;
constexpr unsigned long kKeepVariantDraws = 120;
constexpr size_t kMaxVariants = 4;
constexpr int kExtentMargin = 2;
constexpr size_t kMaxRegions = 8;

// Clamping comes before the cast because a value outside 0 to 1 would not fit a byte. 0.5 gives
// 127.5, which rounds to 128.
SDL_Color toColor(const engine::Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The tolerance is a hundredth of an output pixel, so rounding errors from the transform do not
// push an upright rectangle onto the slower geometry path in quad().
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// u runs from corner 0 to corner 1 and v from corner 0 to corner 3. Corner 2 is not read, so the
// result is exact only for parallelograms, where (1, 1) lands on it.
Vec2 lerpQuad(const Vec2 p[4], float u, float v) {
    return {p[0].x + u * (p[1].x - p[0].x) + v * (p[3].x - p[0].x),
            p[0].y + u * (p[1].y - p[0].y) + v * (p[3].y - p[0].y)};
}

float length(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Byte length of the UTF-8 sequence starting at s[i] (1 for stray bytes).
size_t charLength(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so three;
    // 0xF0 >> 3 is 0x1E, so four.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts only the bytes that are there, so a
    // caller's substr stays inside it.
    return std::min(n, s.size() - i);
}

// What decides the pixels of a set text. Colour is left out on purpose: texts are set in white and
// tinted when drawn, so one entry serves every colour. A new property that changes the glyphs or
// their layout must be added here, or texts that differ in it would share a texture.
struct TextKey {
    std::string text;
    int px;
    bool bold;
    int wrap;  // 0: one line
    int align;
    auto operator<=>(const TextKey&) const = default;
};

// A texture drawn at another size than its own, stretched once for that size: the software renderer would
// otherwise stretch the whole picture into a scratch surface at every draw. It is stretched the way SDL's
// software renderer stretches (linearly, the source part to the whole pixels of the rectangle), so the
// picture is the same to the pixel.
struct Variant {
    SDL_Rect src{};
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    unsigned long used = 0;
};

void destroyVariants(std::vector<Variant>& variants) {
    for (auto& v : variants)
        if (v.texture) SDL_DestroyTexture(v.texture);
    variants.clear();
}

// What quad() draws from: the texture and, for the software renderer's variants, its pixels.
struct Drawable {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    const void* pixels = nullptr;  // rows of w * 4 bytes (pitch below), in format
    int pitch = 0;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    std::vector<Variant>* variants = nullptr;
};

// Sizes and positions are in pixels of the font size in the key, not in canvas units. The
// last-line fields let drawText() place the caret without measuring again. The pointers are plain
// and owned by the entry in the map; release() has to run before an entry is erased.
struct TextEntry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* block = nullptr;  // the set text, kept for the software renderer's variants
    std::vector<Variant> variants;
    int w = 0, h = 0;
    int lineSkip = 0;
    int lastLineTop = 0;
    int lastLineEnd = 0;
    unsigned long used = 0;
};

// Entries are keyed by address, and the weak pointer tells whether that address still belongs to
// the same texture. Being weak, it does not keep a texture alive just because it was drawn once.
struct PictureEntry {
    std::weak_ptr<const engine::Texture> owner;
    SDL_Texture* texture = nullptr;  // nullptr: the pixels are unusable, drawn flat
    std::vector<Variant> variants;
    unsigned long used = 0;
};

void release(TextEntry& e) {
    destroyVariants(e.variants);
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.block) SDL_FreeSurface(e.block);
    e.texture = nullptr;
    e.block = nullptr;
}

void release(PictureEntry& e) {
    destroyVariants(e.variants);
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

struct FontEntry {
    TTF_Font* font = nullptr;
    unsigned long used = 0;
};

}  // namespace

// The caches and the record of the last picture. The renderer is borrowed and must outlive this
// object, since the textures made here belong to it.
struct SceneRenderer::Impl {
    SDL_Renderer* renderer;
    bool software = false;  // stretched pictures are drawn from variants made once
    bool ttf = false;
    bool fontMissing = false;
    // Counts drawings and stamps cache entries as they are used; an entry whose stamp equals it
    // was needed by the drawing under way.
    unsigned long generation = 0;
    std::map<std::pair<int, bool>, FontEntry> fonts;
    std::map<TextKey, TextEntry> texts;
    std::map<const engine::Texture*, PictureEntry> pictures;

    // What the output shows: each item of the list drawn last with the output pixels it reached.
    struct Shown {
        uint64_t sig = 0;
        SDL_Rect box{0, 0, 0, 0};
    };
    std::vector<Shown> shown;
    // Stays false until the first draw(), since before that there is nothing on the output to
    // compare with.
    bool shownValid = false;
    Affine shownOut;
    SDL_Rect shownClip{0, 0, 0, 0};
    int shownW = 0, shownH = 0;
    SDL_Rect extent{0, 0, 0, 0};  // of the item being drawn
    bool measuring = false;       // drawing only gathers extents

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        SDL_RendererInfo info;
        // If the renderer's info cannot be read, this stays false and SDL does all the stretching.
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (TTF_Init() == 0)
            ttf = true;
        else
            engine::Log::error(std::string("text rendering is unavailable: ") + TTF_GetError());
    }

    ~Impl() {
        for (auto& [k, e] : texts) release(e);
        for (auto& [k, e] : pictures) release(e);
        // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only
        // if TTF_Init succeeded.
        for (auto& [k, f] : fonts) TTF_CloseFont(f.font);
        if (ttf) TTF_Quit();
    }

    // Opens fonts on demand, one per pixel size and weight. Returns nullptr when no text can be
    // drawn, and textEntry() passes that on so drawText() skips the item, caret included.
    TTF_Font* font(int px, bool bold) {
        if (!ttf || fontMissing) return nullptr;
        auto key = std::make_pair(px, bold);
        if (auto it = fonts.find(key); it != fonts.end()) {
            it->second.used = generation;
            return it->second.font;
        }
        // Closing the least recently used font loses no text already set, because those live on as
        // textures. textEntry() is done with its font before another one is asked for, so the font
        // closed here is not in use.
        if (fonts.size() >= kMaxFonts) {
            auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                           [](auto& a, auto& b) { return a.second.used < b.second.used; });
            TTF_CloseFont(oldest->second.font);
            fonts.erase(oldest);
        }
        std::string path = fontPath(bold);
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        // A missing bold face falls back to the regular one and is cached under the bold key, so
        // the failed open is not repeated for that size while the entry lasts.
        if (!f && bold) f = TTF_OpenFont(fontPath(false).c_str(), px);
        if (!f) {
            // One failure turns off font loading for the life of the object, for other sizes too.
            // This keeps the log to a single line instead of one per text and drawing.
            fontMissing = true;
            engine::Log::error("cannot open the font " + path + " (" + TTF_GetError() +
                               "); texts are not drawn");
            return nullptr;
        }
        fonts[key] = {f, generation};
        return f;
    }

    static int widthOf(TTF_Font* f, const std::string& s) {
        if (s.empty()) return 0;
        int w = 0, h = 0;
        // A string that cannot be measured counts as width 0, so wrapLines() treats it as fitting
        // and does not try to cut it.
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // The longest prefix of s (at least one character) no wider than wrap pixels, in bytes.
    static size_t fitPrefix(TTF_Font* f, const std::string& s, int wrap) {
        int extent = 0, count = 0;
        size_t bytes = 0;
        // SDL_ttf reports how many characters fit, while the caller cuts by bytes, so the count is
        // converted.
        if (TTF_MeasureUTF8(f, s.c_str(), wrap, &extent, &count) == 0 && count > 0)
            bytes = engine::utf8Prefix(s, static_cast<size_t>(count)).size();
        // When not even one character fits, one is taken anyway; otherwise the cutting loop in
        // wrapLines() would make no progress.
        if (bytes == 0) bytes = charLength(s, 0);
        return bytes;
    }

    // Breaks greedily at spaces: "aa bb cc" with room for five equal characters gives "aa bb" and
    // "cc". The result has at least one line, empty for empty text, and textEntry() relies on this
    // when it takes the widest and the last line.
    static std::vector<std::string> wrapLines(TTF_Font* f, const std::string& text, int wrap) {
        std::vector<std::string> lines;
        std::string cleaned;
        cleaned.reserve(text.size());
        // Carriage returns are dropped in either mode. In one-line mode a newline becomes a space,
        // so the words on both sides stay apart.
        for (char c : text)
            if (c != '\r') cleaned += wrap == 0 && c == '\n' ? ' ' : c;
        if (wrap == 0) return {cleaned};
        size_t start = 0;
        while (true) {
            size_t end = cleaned.find('\n', start);
            std::string para =
                cleaned.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string line;
            bool has = false;
            size_t ws = 0;
            while (true) {
                // Splitting at single spaces makes a double space yield an empty word, which is
                // joined back with its space. Runs of spaces inside a line therefore survive; only
                // the space at a break is dropped.
                size_t we = para.find(' ', ws);
                std::string word = para.substr(ws, we == std::string::npos ? std::string::npos : we - ws);
                std::string candidate = has ? line + " " + word : word;
                if (widthOf(f, candidate) <= wrap) {
                    line = candidate;
                    has = true;
                } else {
                    if (has) lines.push_back(line);
                    line = word;
                    has = true;
                    // A word wider than the line is cut into pieces that fit. The last piece stays
                    // in line, so following words can still join it. A single character that is
                    // too wide is left alone, which ends the loop.
                    while (widthOf(f, line) > wrap && engine::utf8Length(line) > 1) {
                        size_t cut = fitPrefix(f, line, wrap);
                        lines.push_back(line.substr(0, cut));
                        line = line.substr(cut);
                    }
                }
                if (we == std::string::npos) break;
                ws = we + 1;
            }
            // Each paragraph ends with a line, even an empty one, so text ending in a newline gets
            // an empty last line and the caret drops onto it.
            lines.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

    // Finds or sets a text. The pointer returned stays valid while the entry is in the map, since
    // map nodes do not move when others are added or removed.
    TextEntry* textEntry(const TextKey& key) {
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.used = generation;
            return &it->second;
        }
        TTF_Font* f = font(key.px, key.bold);
        if (!f) return nullptr;
        // A full cache drops only texts not used in this drawing. If all of them are in use the
        // map grows past the limit rather than losing one.
        if (texts.size() >= kMaxTexts) evictTexts(true);
        TextEntry e;
        e.used = generation;
        // At least 1, because the line limit below divides by it.
        e.lineSkip = std::max(1, TTF_FontLineSkip(f));
        auto lines = wrapLines(f, key.text, key.wrap);
        size_t maxLines = static_cast<size_t>(std::max(1, kMaxTextHeight / e.lineSkip));
        if (lines.size() > maxLines) lines.resize(maxLines);
        std::vector<int> widths;
        for (auto& l : lines) widths.push_back(std::min(widthOf(f, l), kMaxTextureSide));
        int blockW = std::max(1, *std::max_element(widths.begin(), widths.end()));
        int blockH = e.lineSkip * static_cast<int>(lines.size());
        // Left edge of a line within the block: in a block of 100 pixels, a line of 60 starts at
        // 0, 40 or 20 for left, right or any other alignment.
        auto xOf = [&](int w) {
            if (key.align == static_cast<int>(engine::TextAlignment::Left)) return 0;
            if (key.align == static_cast<int>(engine::TextAlignment::Right)) return blockW - w;
            return (blockW - w) / 2;
        };
        e.w = blockW;
        e.h = blockH;
        e.lastLineTop = e.lineSkip * (static_cast<int>(lines.size()) - 1);
        e.lastLineEnd = xOf(widths.back()) + widths.back();
        // A text without characters still gets an entry with sizes but no texture, so the caret of
        // an empty input field has a place and a height.
        bool anyInk = false;
        for (auto& l : lines)
            if (!l.empty()) anyInk = true;
        if (anyInk) {
            SDL_Surface* block =
                SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!block) {
                engine::Log::error(std::string("cannot set a text of ") + std::to_string(key.text.size()) +
                                   " bytes: " + SDL_GetError());
                // Nothing is cached on this path, so the next drawing tries again.
                return nullptr;
            }
            SDL_FillRect(block, nullptr, 0);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].empty()) continue;
                SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
                if (!s) continue;
                // The glyph pixels must be copied, not blended, onto the transparent block.
                // Blending a white edge pixel of alpha 128 would store a colour near 128, and
                // blending that again on screen would give the letters dark rims.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{xOf(widths[i]), e.lineSkip * static_cast<int>(i), s->w, s->h};
                SDL_BlitSurface(s, nullptr, block, &dst);
                SDL_FreeSurface(s);
            }
            e.texture = SDL_CreateTextureFromSurface(renderer, block);
            // The block is kept only where variants can be made from it. It then belongs to the
            // entry, and release() frees it.
            if (software && e.texture)
                e.block = block;
            else
                SDL_FreeSurface(block);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
        // The map takes a copy of e, pointers included, and that copy is the owner from here on;
        // the local one must not be released.
        return &texts.emplace(key, e).first->second;
    }

    // Lends the entry's texture and pixels for one call of quad(). Without a block no variants are
    // offered, and SDL stretches the text itself.
    Drawable drawable(TextEntry& e) {
        Drawable d;
        d.texture = e.texture;
        d.w = e.w;
        d.h = e.h;
        if (e.block) {
            d.pixels = e.block->pixels;
            d.pitch = e.block->pitch;
            d.format = e.block->format->format;
            d.variants = &e.variants;
        }
        return d;
    }

    Drawable drawable(const std::shared_ptr<const engine::Texture>& t) {
        Drawable d;
        PictureEntry* e = picture(t);
        // A picture without a usable texture gives an empty Drawable, which quad() and filled()
        // paint in the item's colour alone.
        if (!e || !e->texture) return d;
        d.texture = e->texture;
        d.w = t->width;
        d.h = t->height;
        if (software) {
            d.pixels = t->pixels().data();
            d.pitch = t->width * 4;
            d.variants = &e->variants;
        }
        return d;
    }

    // The texture that shows src of d at w x h without stretching: d's own when the sizes agree, else a
    // variant (nullptr when none can be made: SDL stretches at every draw, as before).
    SDL_Texture* variant(const Drawable& d, const SDL_Rect& src, int w, int h) {
        if (src.w == w && src.h == h) return d.texture;
        if (!d.variants || !d.pixels || w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide)
            return nullptr;
        for (auto& v : *d.variants) {
            // The source part has to match as well as the size, since two different cuts of one
            // texture may be drawn equally large.
            if (v.w == w && v.h == h && v.src.x == src.x && v.src.y == src.y && v.src.w == src.w &&
                v.src.h == src.h) {
                v.used = generation;
                return v.texture;
            }
        }
        // This surface only wraps the existing pixels, without a copy. It is read from and not
        // written to, which is what makes the const_cast acceptable.
        SDL_Surface* from =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(d.pixels), d.w, d.h, 32, d.pitch, d.format);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, d.format);
        SDL_Texture* made = nullptr;
        if (from && scaled) {
            SDL_Rect part = src;
            bool ok = SDL_SoftStretchLinear(from, &part, scaled, nullptr) == 0;
            // The variant has the format of the texture it stands for, so it blends the same way.
            Uint32 format = d.format;
            if (SDL_QueryTexture(d.texture, &format, nullptr, nullptr, nullptr) != 0) format = d.format;
            if (ok && format != d.format) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(scaled, format, 0);
                // The unconverted surface is freed before the check, so a failed conversion leaves
                // scaled null and the cleanup below skips it.
                SDL_FreeSurface(scaled);
                scaled = converted;
                ok = scaled != nullptr;
            }
            if (ok) made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
            if (made) {
                SDL_UpdateTexture(made, nullptr, scaled->pixels, scaled->pitch);
                SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            }
        }
        if (scaled) SDL_FreeSurface(scaled);
        if (from) SDL_FreeSurface(from);
        if (!made) return nullptr;
        // Room is made only once the new variant exists, so a failure costs no older one. The one
        // unused for longest goes.
        if (d.variants->size() >= kMaxVariants) {
            auto oldest =
                std::min_element(d.variants->begin(), d.variants->end(),
                                 [](const Variant& a, const Variant& b) { return a.used < b.used; });
            SDL_DestroyTexture(oldest->texture);
            d.variants->erase(oldest);
        }
        d.variants->push_back({src, w, h, made, generation});
        return made;
    }

    PictureEntry* picture(const std::shared_ptr<const engine::Texture>& t) {
        auto it = pictures.find(t.get());
        // A dead owner means the address may have been given to a new texture. Without this check
        // the old picture would be shown for it.
        if (it != pictures.end() && it->second.owner.expired()) {
            release(it->second);
            pictures.erase(it);
            it = pictures.end();
        }
        if (it != pictures.end()) {
            it->second.used = generation;
            return &it->second;
        }
        PictureEntry e;
        e.owner = t;
        e.used = generation;
        const auto& pixels = t->pixels();  // a picture drawn for the first time is decoded here
        bool sizeOk = t->width > 0 && t->height > 0 && t->width <= kMaxTextureSide &&
                      t->height <= kMaxTextureSide &&
                      pixels.size() == static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
        // A failed entry is still stored, with no texture, so the error is logged once while the
        // entry lasts and not at each drawing.
        if (!sizeOk) {
            engine::Log::error("a texture of " + std::to_string(t->width) + "x" + std::to_string(t->height) +
                               " with " + std::to_string(pixels.size()) +
                               " bytes cannot be shown; drawn as a flat rectangle");
        } else {
            e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          t->width, t->height);
            if (e.texture) {
                SDL_UpdateTexture(e.texture, nullptr, pixels.data(), t->width * 4);
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            } else {
                engine::Log::error(std::string("cannot make a texture: ") + SDL_GetError());
            }
        }
        return &pictures.emplace(t.get(), e).first->second;
    }

    // With force, everything the current drawing has not used goes, whatever its age. Otherwise
    // age decides: a text last used in drawing 10 survives drawing 130 (120 is not above the
    // limit) and is dropped in drawing 131.
    void evictTexts(bool force) {
        for (auto it = texts.begin(); it != texts.end();) {
            bool drop = force ? it->second.used != generation : generation - it->second.used > kKeepTextDraws;
            if (drop) {
                release(it->second);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Runs after the items are drawn, so whatever they used carries the current stamp. update()
    // stamps only what it measures or redraws, so a picture standing untouched on the output can
    // age out here. Its pixels stay on the output, and the entry is made again when a region needs
    // it.
    void evict() {
        evictTexts(false);
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (it->second.owner.expired() || generation - it->second.used > kKeepTextureDraws) {
                release(it->second);
                it = pictures.erase(it);
            } else {
                dropOldVariants(it->second.variants);
                ++it;
            }
        }
        for (auto& [k, e] : texts) dropOldVariants(e.variants);
    }

    void dropOldVariants(std::vector<Variant>& variants) {
        for (auto v = variants.begin(); v != variants.end();) {
            if (generation - v->used > kKeepVariantDraws) {
                SDL_DestroyTexture(v->texture);
                v = variants.erase(v);
            } else {
                ++v;
            }
        }
    }

    // A textured (or, without texture, flat) quad; uv picks the part of the texture.
    // The output pixels an item may touch, gathered while it draws (or is measured).
    void touch(const Vec2* p, size_t n) {
        float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
        for (size_t i = 1; i < n; ++i) {
            x0 = std::min(x0, p[i].x);
            y0 = std::min(y0, p[i].y);
            x1 = std::max(x1, p[i].x);
            y1 = std::max(y1, p[i].y);
        }
        // A shape with infinite or undefined coordinates adds nothing to the extent, as its bounds
        // could not be turned into integers.
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
        // Linear filtering and edge coverage reach a pixel beyond the shape.
        x0 = std::max(x0, -1e6f);
        y0 = std::max(y0, -1e6f);
        x1 = std::min(x1, 1e6f);
        y1 = std::min(y1, 1e6f);
        // The limits above keep these casts within int. An x range of 10.3 to 20.2 starts at 10 -
        // 2 = 8 and is 21 + 2 - 8 = 15 wide.
        SDL_Rect r{static_cast<int>(std::floor(x0)) - kExtentMargin,
                   static_cast<int>(std::floor(y0)) - kExtentMargin, 0, 0};
        r.w = static_cast<int>(std::ceil(x1)) + kExtentMargin - r.x;
        r.h = static_cast<int>(std::ceil(y1)) + kExtentMargin - r.y;
        // The first shape sets the extent and later ones widen it, so a text and its caret end up
        // in one box.
        if (extent.w <= 0 || extent.h <= 0)
            extent = r;
        else
            SDL_UnionRect(&extent, &r, &extent);
    }

    void quad(const Drawable& source, const Vec2 p[4], SDL_Color color, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1) {
        touch(p, 4);
        // Leaving only after touch() makes a measured item report the same box as a drawn one,
        // which update() depends on.
        if (measuring) return;
        SDL_Texture* texture = source.texture;
        // Upright rectangles, mirrored ones included, can use plain fills and copies; anything
        // turned or skewed goes to the triangles at the end.
        bool axis =
            near(p[0].y, p[1].y) && near(p[3].y, p[2].y) && near(p[0].x, p[3].x) && near(p[1].x, p[2].x);
        if (axis) {
            SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(p[1].x - p[0].x),
                          std::fabs(p[3].y - p[0].y)};
            if (dst.w <= 0 || dst.h <= 0) return;
            if (!texture) {
                // An opaque fill needs no blending (much cheaper in software).
                SDL_SetRenderDrawBlendMode(renderer,
                                           color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(renderer, &dst);
                return;
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // Both edges are rounded and the size taken from their difference. A text 300 pixels
            // wide with u0 at one third and u1 at 1 gives x 100 and width 200.
            SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                         static_cast<int>(std::lround(v0 * static_cast<float>(th))), 0, 0};
            src.w = static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x;
            src.h = static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y;
            if (src.w <= 0 || src.h <= 0) return;
            // The target rectangle has lost the direction of the corners, so mirroring is read
            // from their order: corner 1 left of corner 0, or corner 3 above it.
            int flip =
                (p[1].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[3].y < p[0].y ? SDL_FLIP_VERTICAL : 0);
            // SDL draws at the whole pixels of the rectangle (truncated), as the variant is made.
            // Mirrored pictures stay with SDL's own path: it blends the ones it mirrors a little
            // differently from a plain copy.
            if (SDL_Texture* plain = software && flip == 0 ? variant(source, src, static_cast<int>(dst.w),
                                                                     static_cast<int>(dst.h))
                                                           : nullptr) {
                SDL_Rect whole{0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
                // A variant already holds just the wanted part and is copied whole. The texture
                // itself, returned when no stretching is needed, still has to be cut to src.
                if (plain == texture) whole = src;
                // Textures are shared between items and keep their last tint, so it is set before
                // each copy.
                SDL_SetTextureColorMod(plain, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(plain, color.a);
                SDL_RenderCopyF(renderer, plain, &whole, &dst);
                return;
            }
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
        SDL_Vertex v[4];
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, color, {us[i], vs[i]}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // flat geometry blends by the draw mode
        if (texture) {
            // Here the vertices carry the colour. A tint left by an earlier copy would multiply
            // into it, so it is reset to white.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
    }

    // A partly filled image: the polygon of the shown part, in the quad's texture coordinates, as a fan.
    void filled(SDL_Texture* texture, const Vec2 p[4], SDL_Color color, FillMode mode, float amount) {
        std::vector<Vec2> uv;
        if (mode == FillMode::Horizontal) {
            uv = {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
        } else if (mode == FillMode::Vertical) {
            // v grows downwards, so the fill rises from the bottom: an amount of 0.25 shows v from
            // 0.75 to 1.
            uv = {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
        } else {
            // Where a ray from the centre, turned clockwise from straight up, meets the edge of
            // the unit square. Dividing by the larger component stretches it to the edge: 45
            // degrees gives the corner (1, 0), 90 degrees gives (1, 0.5).
            auto boundary = [](float degrees) {
                float a = degrees * 3.14159265358979f / 180.0f;
                float dx = std::sin(a), dy = -std::cos(a);
                float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                return Vec2{0.5f + dx * t, 0.5f + dy * t};
            };
            float end = amount * 360.0f;
            uv.push_back({0.5f, 0.5f});
            uv.push_back(boundary(0));
            const Vec2 corners[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
            // The corners lie at 45, 135, 225 and 315 degrees, and those the sweep has passed join
            // the outline. An amount of 0.5 ends at 180 degrees, so it takes (1, 0) and (1, 1) and
            // closes at (0.5, 1).
            for (int i = 0; i < 4; ++i)
                if (45.0f + 90.0f * static_cast<float>(i) < end) uv.push_back(corners[i]);
            uv.push_back(boundary(end));
        }
        // Reports the whole quad, not just the filled part, so the box does not depend on the
        // amount.
        touch(p, 4);
        if (measuring) return;
        std::vector<SDL_Vertex> v;
        for (auto& t : uv) {
            Vec2 q = lerpQuad(p, t.x, t.y);
            v.push_back({{q.x, q.y}, color, {t.x, t.y}});
        }
        std::vector<int> idx;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Triangles share point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
        for (size_t i = 1; i + 1 < v.size(); ++i)
            idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }

    void drawQuad(const DrawItem& d, const Affine& out) {
        Vec2 p[4];
        for (int i = 0; i < 4; ++i) p[i] = out.apply(d.corners[static_cast<size_t>(i)]);
        Drawable source = d.texture ? drawable(d.texture) : Drawable{};
        SDL_Color color = toColor(d.color);
        // A full fill takes the ordinary path, which can use plain copies and variants; filled()
        // gets only the texture.
        if (d.fill != FillMode::None && d.fillAmount < 1)
            filled(source.texture, p, color, d.fill, d.fillAmount);
        else
            quad(source, p, color);
    }

    // Sets the text at the size it has on the output and maps it back into the element's own
    // units, so it stays sharp at any scale and follows the element when it is turned.
    void drawText(const DrawItem& d, const Affine& out) {
        if (d.width <= 0 || d.height <= 0) return;
        Vec2 c[4];
        for (int i = 0; i < 4; ++i) c[i] = out.apply(d.corners[static_cast<size_t>(i)]);
        // Output pixels per unit of the element's own space.
        float k = (length(c[0], c[1]) / d.width + length(c[0], c[3]) / d.height) / 2;
        if (!std::isfinite(k) || k <= 0) return;
        int px = static_cast<int>(std::lround(static_cast<float>(d.fontSize) * k));
        // Text this small is skipped. The check also catches a font size of 0, which would
        // otherwise be divided by below.
        if (px < 2) return;
        px = std::min(px, kMaxFontPixels);
        // Rounding px changes the scale slightly: size 30 at k = 0.51 gives 15 pixels, so kk is
        // 0.5. Layout has to use kk, or the texture would be stretched by the difference.
        float kk = static_cast<float>(px) / static_cast<float>(d.fontSize);  // the scale the font is set at
        // A wrapped text gets at least 1 because 0 stands for one line in the key.
        int wrap = d.singleLine ? 0 : std::max(1, static_cast<int>(std::floor(d.width * kk)));
        TextEntry* e = textEntry({d.text, px, d.bold, wrap, static_cast<int>(d.alignment)});
        if (!e) return;
        float bw = static_cast<float>(e->w) / kk, bh = static_cast<float>(e->h) / kk;
        float srcX = 0;  // output-font pixels cut off on the left (a long input line shows its end)
        float x0;
        // With a 300 pixel text, kk = 0.5 and a width of 400, the text needs 600 units. srcX
        // becomes 300 - 200 = 100, and the last 200 pixels fill the element.
        if (d.singleLine && bw > d.width) {
            srcX = static_cast<float>(e->w) - d.width * kk;
            x0 = 0;
            bw = d.width;
        } else {
            x0 = d.alignment == engine::TextAlignment::Left    ? 0
                 : d.alignment == engine::TextAlignment::Right ? d.width - bw
                                                               : (d.width - bw) / 2;
        }
        // Negative when the text is taller than the element; it then sticks out equally above and
        // below.
        float y0 = (d.height - bh) / 2;
        auto at = [&](float x, float y) { return lerpQuad(c, x / d.width, y / d.height); };
        SDL_Color color = toColor(d.color);
        if (e->texture && e->w > 0) {
            Vec2 q[4] = {at(x0, y0), at(x0 + bw, y0), at(x0 + bw, y0 + bh), at(x0, y0 + bh)};
            quad(drawable(*e), q, color, srcX / static_cast<float>(e->w), 0, 1, 1);
        }
        if (d.caret) {
            // The cut-off part is taken away first. In the example above, (300 - 100) / 0.5 = 400
            // is the right edge of the element, and the limit below pulls the caret back inside by
            // its own width.
            float cx = x0 + (static_cast<float>(e->lastLineEnd) - srcX) / kk;
            float cy = y0 + static_cast<float>(e->lastLineTop) / kk;
            // At least two output pixels wide, so the caret does not vanish when the canvas is
            // scaled down.
            float cw = std::max(2.0f / kk, static_cast<float>(d.fontSize) * 0.06f);
            float ch = static_cast<float>(e->lineSkip) / kk;
            cx = std::min(cx, d.width - cw);
            Vec2 q[4] = {at(cx, cy), at(cx + cw, cy), at(cx + cw, cy + ch), at(cx, cy + ch)};
            quad(Drawable{}, q, color);
        }
    }

    SDL_Rect drawItem(const DrawItem& d, const Affine& out) {
        // Starts from an empty box, so an item that draws nothing returns one, and merged()
        // ignores it.
        extent = SDL_Rect{0, 0, 0, 0};
        if (d.kind == DrawItem::Kind::Quad)
            drawQuad(d, out);
        else
            drawText(d, out);
        return extent;
    }

    // Uses two opposite corners only, so the transform is expected to scale and shift the canvas
    // without turning it.
    static SDL_Rect canvasClip(const Affine& out) {
        Vec2 tl = out.apply({0, 0}), br = out.apply({UiLayout::kCanvasWidth, UiLayout::kCanvasHeight});
        return {static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                static_cast<int>(std::lround(br.x - tl.x)), static_cast<int>(std::lround(br.y - tl.y))};
    }

    void draw(const DisplayList& list, const Affine& out) {
        ++generation;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect clip = canvasClip(out);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        shown.clear();
        shown.reserve(list.items().size());
        // Drawing an item and recording its box happen together; the order of shown matches the
        // order of the list, which update() relies on.
        for (const auto& d : list.items()) shown.push_back({signature(d), drawItem(d, out)});
        SDL_RenderSetClipRect(renderer, nullptr);
        shownOut = out;
        shownClip = clip;
        SDL_GetRendererOutputSize(renderer, &shownW, &shownH);
        shownValid = true;
        evict();
    }

    // Redraws the parts of the output where the list differs from the one drawn last: the items between
    // the longest common beginning and end of the two lists, where they were and where they are now. In
    // each such region everything that reaches it is drawn again, in order, clipped to it; elsewhere the
    // output keeps its pixels, which are what a whole drawing would give.
    void update(const DisplayList& list, const Affine& out) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Rect clip = canvasClip(out);
        // A moved or resized output makes the recorded boxes meaningless, so everything is drawn
        // again. The transforms are compared bit for bit.
        if (!shownValid || w != shownW || h != shownH || std::memcmp(&out, &shownOut, sizeof out) != 0 ||
            !SDL_RectEquals(&clip, &shownClip))
            return draw(list, out);
        const auto& items = list.items();
        std::vector<uint64_t> sigs;
        sigs.reserve(items.size());
        for (const auto& d : items) sigs.push_back(signature(d));
        size_t n = items.size(), m = shown.size();
        size_t begin = 0;
        while (begin < n && begin < m && sigs[begin] == shown[begin].sig) ++begin;
        // With A B C D shown and A X C D wanted, begin is 1 and end is 2, so only B and X matter.
        // Limiting end by begin keeps an item from counting twice when the list shrinks from A A
        // to A.
        size_t end = 0;  // common items at the end
        while (end < n - begin && end < m - begin && sigs[n - 1 - end] == shown[m - 1 - end].sig) ++end;
        if (begin == n && n == m) return;  // nothing changed
        ++generation;
        std::vector<Shown> now(n);
        for (size_t i = 0; i < begin; ++i) now[i] = shown[i];
        // Items in the common end may have a new index but the same signature, so their boxes
        // carry over unmeasured.
        for (size_t i = 0; i < end; ++i) now[n - 1 - i] = shown[m - 1 - i];
        std::vector<SDL_Rect> dirty;
        // The old boxes are needed too, or an item that moved or went away would leave its picture
        // behind.
        for (size_t i = begin; i < m - end; ++i) dirty.push_back(shown[i].box);
        // The new boxes must be known before anything is painted, so this pass runs the normal
        // drawing code with its output held back. It also fills the caches for the drawing that
        // follows.
        measuring = true;
        for (size_t i = begin; i < n - end; ++i) {
            now[i] = {sigs[i], drawItem(items[i], out)};
            dirty.push_back(now[i].box);
        }
        measuring = false;
        std::vector<SDL_Rect> regions = merged(dirty, clip);
        long area = 0;
        for (auto& r : regions) area += static_cast<long>(r.w) * r.h;
        // Beyond half the canvas, redrawing by parts saves little. On a 1000 x 600 canvas the
        // limit is 300000 pixels.
        if (area * 2 > static_cast<long>(clip.w) * clip.h) return draw(list, out);
        for (const auto& r : regions) {
            SDL_RenderSetClipRect(renderer, &r);
            // Each region starts from opaque black, as in draw(); otherwise translucent items
            // would blend over their own earlier pixels.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer, &r);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            // Unchanged items are drawn as well when they reach the region, because they may lie
            // under or over the changed ones.
            for (size_t i = 0; i < n; ++i)
                if (SDL_HasIntersection(&now[i].box, &r)) drawItem(items[i], out);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        // The output size, transform and clip were found equal above, so only the item record
        // needs replacing.
        shown = std::move(now);
        evict();
    }

    // The regions to redraw: the rectangles inside the canvas, overlapping ones joined; many small ones
    // become their bounding box.
    static std::vector<SDL_Rect> merged(const std::vector<SDL_Rect>& rects, const SDL_Rect& clip) {
        std::vector<SDL_Rect> out;
        for (const auto& r : rects) {
            SDL_Rect in;
            if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &clip, &in)) out.push_back(in);
        }
        bool joined = true;
        // Starts over after each join, because the grown rectangle may now overlap one already
        // passed. Every join removes a rectangle, so the loop ends, and the ones left do not
        // overlap and are not counted twice in update()'s area.
        while (joined) {
            joined = false;
            for (size_t i = 0; i < out.size() && !joined; ++i)
                for (size_t j = i + 1; j < out.size() && !joined; ++j)
                    if (SDL_HasIntersection(&out[i], &out[j])) {
                        SDL_UnionRect(&out[i], &out[j], &out[i]);
                        out.erase(out.begin() + static_cast<ptrdiff_t>(j));
                        joined = true;
                    }
        }
        if (out.size() > kMaxRegions) {
            SDL_Rect all = out[0];
            for (const auto& r : out) SDL_UnionRect(&all, &r, &all);
            out = {all};
        }
        return out;
    }

    // Everything about an item that decides its pixels.
    static uint64_t signature(const DrawItem& d) {
        // Folds the fields into one number byte by byte, by xor and multiply. They are added one
        // at a time so that padding inside the item does not count. A new DrawItem field that
        // affects the picture must be added here, or update() will not notice it change.
        uint64_t h = 1469598103934665603ull;
        auto bytes = [&](const void* p, size_t n) {
            auto* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        auto value = [&](const auto& v) { bytes(&v, sizeof v); };
        value(d.kind);
        for (const auto& c : d.corners) {
            value(c.x);
            value(c.y);
        }
        value(d.color.r);
        value(d.color.g);
        value(d.color.b);
        value(d.color.a);
        // The texture counts by its address; its pixels are not read.
        const void* texture = d.texture.get();
        value(texture);
        value(d.fill);
        value(d.fillAmount);
        // The length goes in before the text, so the end of the text cannot be confused with the
        // fields after it.
        value(d.text.size());
        bytes(d.text.data(), d.text.size());
        value(d.fontSize);
        value(d.bold);
        value(d.alignment);
        value(d.width);
        value(d.height);
        value(d.singleLine);
        value(d.caret);
        return h;
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}
// Defined here because destroying impl_ needs the full definition of Impl.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const DisplayList& list, const Affine& toOutput) { impl_->draw(list, toOutput); }
void SceneRenderer::update(const DisplayList& list, const Affine& toOutput) { impl_->update(list, toOutput); }

// STARLING_FONT_DIR replaces the default directory; unset or empty, it is ignored. The directory
// is expected to hold the DejaVu files under these names, though font() can do without the bold
// one.
std::string SceneRenderer::fontPath(bool bold) {
    const char* dir = std::getenv("STARLING_FONT_DIR");
    std::string base = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
    return base + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

}  // namespace app
