#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// A texture with a pivot and a pixels-per-unit scale, as scenes and images use it.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

}  // namespace engine
