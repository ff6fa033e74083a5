#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

// A UI image showing a texture that code sets at run time (downloaded pictures).
class RawImage : public Component {
  public:
    static void describe(engine::TypeBuilder<RawImage>& t);
    std::shared_ptr<Sprite> texture;
    Color color;
};

}  // namespace engine
