/*
 * Keeps a picture as rows of four floats per pixel, the colour already multiplied by its alpha,
 * and composites shapes, masks and other canvases onto it. Shape operations share one walker that
 * turns signed distances into coverage from 0 to 1; painting then mixes through a single blend
 * step, while erasing and clipping scale the stored values. Because the buffer stays
 * premultiplied, cropping, scaling and drawing can work on the floats directly. Straight colour is
 * recovered only when a pixel is read or the picture is exported as an 8-bit texture.
 */
#include "app/tools/Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Distances are negative inside a shape, so the edge fades over one pixel: -0.5 or less gives 1, 0
// gives 0.5, 0.25 gives 0.25, and 0.5 or more gives 0.
float coverageOf(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Clamping comes first because dividing colour by alpha can land slightly above 1, which would
// wrap in a byte. Rounds to nearest: 0.5 becomes 127.5, then 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Negative sizes become 0, giving an empty buffer. The buffer is sized from the clamped members,
// so the class must declare them before it.
Canvas::Canvas(int width, int height, Color background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      premultiplied_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {
    if (background.a > 0) fill(background);
}

// Source-over on premultiplied values: half-transparent white over opaque black gives 0.5 + 0 *
// 0.5 = 0.5 per colour and 0.5 + 1 * 0.5 = 1 for alpha. The index isn't checked; callers must keep
// it within the canvas.
void Canvas::blend(size_t i, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float keep = 1 - a;
    float* p = &premultiplied_[i * 4];
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// Blends rather than replaces, so a translucent paint leaves the earlier picture showing through.
// Paint is sampled at pixel centres, hence the 0.5.
void Canvas::fill(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            blend(static_cast<size_t>(y) * width_ + x, paint.at(x + 0.5f, y + 0.5f), 1.0f);
}

namespace {

// Shapes are evaluated in blocks: one distance at a block's centre tells whether the whole block is
// clearly inside or clearly outside (distances change by at most the distance moved; the margin also
// covers the approximate ellipse distance), so only blocks along an edge are evaluated per pixel.
constexpr int kBlock = 8;
// A block's corner is about 5.7 from its centre and the soft edge adds 0.5, so 6.2 is the least
// that works for exact distances; the rest is slack for approximate ones. A larger kBlock needs a
// larger margin.
constexpr float kBlockMargin = 10.0f;

enum class Span { Outside, Inside, Edge };

// Calls fn with each visited pixel and its coverage, which may be 0 in edge blocks. With
// wantOutside the whole canvas is visited, so fn also sees pixels far from the shape; otherwise
// the walk stays within the shape's bounds, cut to the canvas, and anything beyond those bounds is
// left alone.
template <typename PixelFn>
void forEachCovered(const Shape& shape, int width, int height, bool wantOutside, PixelFn&& fn) {
    const Bounds& b = shape.bounds();
    int x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (!wantOutside) {
        x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
        y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
        x1 = std::min(width, static_cast<int>(std::ceil(b.x1)));
        y1 = std::min(height, static_cast<int>(std::ceil(b.y1)));
    }
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            // The last block in a row or column may be smaller, so its centre is taken from its
            // real extent.
            int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            float d = shape.distance((bx + ex) / 2.0f, (by + ey) / 2.0f);
            Span span = d > kBlockMargin ? Span::Outside : d < -kBlockMargin ? Span::Inside : Span::Edge;
            if (span == Span::Outside && !wantOutside) continue;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    float c = span == Span::Inside    ? 1.0f
                              : span == Span::Outside ? 0.0f
                                                      : coverageOf(shape.distance(x + 0.5f, y + 0.5f));
                    fn(x, y, c);
                }
            }
        }
    }
}

}  // namespace

void Canvas::paint(const Shape& shape, const Paint& paint) {
    forEachCovered(shape, width_, height_, false, [&](int x, int y, float c) {
        if (c > 0) blend(static_cast<size_t>(y) * width_ + x, paint.at(x + 0.5f, y + 0.5f), c);
    });
}

// Scaling colour and alpha together keeps the pixel premultiplied: coverage 0.25 leaves 75% of its
// opacity and the same hue.
void Canvas::erase(const Shape& shape) {
    forEachCovered(shape, width_, height_, false, [&](int x, int y, float c) {
        float* p = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
        for (int k = 0; k < 4; ++k) p[k] *= 1 - c;
    });
}

// Needs the walk over the outside as well, since pixels the shape doesn't reach must be multiplied
// by 0 to disappear.
void Canvas::clip(const Shape& shape) {
    forEachCovered(shape, width_, height_, true, [&](int x, int y, float c) {
        float* p = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
        for (int k = 0; k < 4; ++k) p[k] *= c;
    });
}

// The mask holds coverage row by row, with its top left corner at (dx, dy); a mask shorter than mw
// * mh draws nothing. Paint is sampled in canvas coordinates, so a gradient doesn't move with the
// mask.
void Canvas::paintMask(const std::vector<float>& mask, int mw, int mh, int dx, int dy, const Paint& paint) {
    if (mw <= 0 || mh <= 0 || mask.size() < static_cast<size_t>(mw) * mh) return;
    for (int my = 0; my < mh; ++my) {
        int y = dy + my;
        if (y < 0 || y >= height_) continue;
        for (int mx = 0; mx < mw; ++mx) {
            int x = dx + mx;
            if (x < 0 || x >= width_) continue;
            float c = mask[static_cast<size_t>(my) * mw + mx];
            if (c > 0) blend(static_cast<size_t>(y) * width_ + x, paint.at(x + 0.5f, y + 0.5f), c);
        }
    }
}

void Canvas::draw(const Canvas& picture, int dx, int dy, Color tint) {
    for (int sy = 0; sy < picture.height_; ++sy) {
        int y = dy + sy;
        if (y < 0 || y >= height_) continue;
        for (int sx = 0; sx < picture.width_; ++sx) {
            int x = dx + sx;
            if (x < 0 || x >= width_) continue;
            const float* s = &picture.premultiplied_[(static_cast<size_t>(sy) * picture.width_ + sx) * 4];
            float a = s[3] * tint.a;
            if (a <= 0) continue;
            float* p = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
            float keep = 1 - a;
            // The source colour already contains its own alpha, so only the tint's colour and
            // alpha are multiplied in. Using a here would apply the source alpha twice and darken
            // soft edges.
            p[0] = s[0] * tint.r * tint.a + p[0] * keep;
            p[1] = s[1] * tint.g * tint.a + p[1] * keep;
            p[2] = s[2] * tint.b * tint.a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

// The rectangle may reach past the canvas; those pixels keep the new canvas's starting background.
// Values are copied without blending.
Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int oy = 0; oy < out.height_; ++oy) {
        int sy = y + oy;
        if (sy < 0 || sy >= height_) continue;
        for (int ox = 0; ox < out.width_; ++ox) {
            int sx = x + ox;
            if (sx < 0 || sx >= width_) continue;
            const float* s = &premultiplied_[(static_cast<size_t>(sy) * width_ + sx) * 4];
            std::copy(s, s + 4, &out.premultiplied_[(static_cast<size_t>(oy) * out.width_ + ox) * 4]);
        }
    }
    return out;
}

// Averages a grid of samples spread evenly over each output pixel's source area. Averaging
// premultiplied values keeps the colour of transparent pixels from bleeding into edges.
Canvas Canvas::scaled(int w, int h) const {
    Canvas out(w, h);
    if (out.width_ == 0 || out.height_ == 0 || width_ == 0 || height_ == 0) return out;
    float fx = static_cast<float>(width_) / out.width_, fy = static_cast<float>(height_) / out.height_;
    // Rounding up gives at least one sample per source pixel step: 1080 to 400 wide is a step of
    // 2.7, so 3 samples, and output pixel 0 reads columns 0, 1 and 2. When enlarging, the count is
    // 1, which picks the nearest pixel without smoothing.
    int kx = std::max(1, static_cast<int>(std::ceil(fx))), ky = std::max(1, static_cast<int>(std::ceil(fy)));
    for (int oy = 0; oy < out.height_; ++oy) {
        for (int ox = 0; ox < out.width_; ++ox) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < ky; ++j) {
                // The min guards against float rounding reaching one past the last row.
                int sy = std::min(height_ - 1, static_cast<int>((oy + (j + 0.5f) / ky) * fy));
                for (int i = 0; i < kx; ++i) {
                    int sx = std::min(width_ - 1, static_cast<int>((ox + (i + 0.5f) / kx) * fx));
                    const float* s = &premultiplied_[(static_cast<size_t>(sy) * width_ + sx) * 4];
                    for (int k = 0; k < 4; ++k) sum[k] += s[k];
                }
            }
            float* o = &out.premultiplied_[(static_cast<size_t>(oy) * out.width_ + ox) * 4];
            for (int k = 0; k < 4; ++k) o[k] = sum[k] / static_cast<float>(kx * ky);
        }
    }
    return out;
}

// Returns straight colour, divided back out of its alpha; outside the canvas or at zero alpha it's
// transparent, which also avoids dividing by 0.
Color Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return colors::transparent;
    const float* p = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0) return colors::transparent;
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

engine::Texture Canvas::toTexture() const {
    engine::Texture t;
    t.width = width_;
    t.height = height_;
    t.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) {
        const float* p = &premultiplied_[i * 4];
        uint8_t* o = &t.rgba[i * 4];
        uint8_t alpha = toByte(p[3]);
        // Tests the rounded alpha, so nearly invisible pixels (below about 0.002) are cleared too
        // and the division below never sees zero.
        if (alpha == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;  // fully transparent pixels carry no colour: they compress better
            continue;
        }
        // Divides by the float alpha, not the rounded byte, so faint pixels keep their colour
        // accurately.
        float a = p[3];
        o[0] = toByte(p[0] / a);
        o[1] = toByte(p[1] / a);
        o[2] = toByte(p[2] / a);
        o[3] = alpha;
    }
    return t;
}

}  // namespace art
