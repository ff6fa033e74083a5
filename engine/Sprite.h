#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Decoded RGBA pixels, rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A texture with a pivot and a pixels-per-unit scale, as scenes and images use it.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

}  // namespace engine
