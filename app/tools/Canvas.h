#pragma once
#include <vector>

#include "app/tools/Color.h"
#include "app/tools/Paint.h"
#include "app/tools/Shape.h"
#include "engine/Sprite.h"

namespace art {

// An RGBA picture being drawn: shapes are painted over what is there ("source over"), with smooth
// edges. Pixels are kept premultiplied in floating point until the picture is turned into a texture.
class Canvas {
  public:
    Canvas(int width, int height, Color background = colors::transparent);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Paint& paint);
    void paint(const Shape& shape, const Paint& paint);
    // Makes the inside of the shape transparent again.
    void erase(const Shape& shape);
    // Keeps only what lies inside the shape.
    void clip(const Shape& shape);
    // Paints paint through a coverage mask (0..1 per pixel, rows top to bottom) placed at (x, y).
    void paintMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int x, int y,
                   const Paint& paint);
    // Draws another picture with its top left corner at (x, y), multiplied by tint as a renderer would.
    void draw(const Canvas& picture, int x, int y, Color tint = colors::white);
    Canvas cropped(int x, int y, int width, int height) const;
    // The whole picture resampled to width x height (averaging, for reductions).
    Canvas scaled(int width, int height) const;

    // The straight-alpha colour of one pixel.
    Color pixel(int x, int y) const;
    // 8-bit RGBA pixels, straight alpha, rows top to bottom.
    engine::Texture toTexture() const;

  private:
    void blend(size_t index, Color straight, float coverage);
    int width_;
    int height_;
    std::vector<float> premultiplied_;
};

}  // namespace art
