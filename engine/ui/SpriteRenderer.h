#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

// A sprite in the world, drawn by sorting layer and then order within the layer.
class SpriteRenderer : public Component {
  public:
    static void describe(engine::TypeBuilder<SpriteRenderer>& t);
    std::shared_ptr<Sprite> sprite;
    Color color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
};

}  // namespace engine
