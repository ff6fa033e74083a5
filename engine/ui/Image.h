#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/ui/RawImage.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };

// A UI image: a sprite tinted by a colour; a filled image shows fillAmount (0..1) of itself, as rings and
// bars do.
class Image : public Component {
  public:
    static void describe(engine::TypeBuilder<Image>& t);
    std::shared_ptr<Sprite> sprite;
    Color color;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    bool raycastTarget = true;
    bool preserveAspect = false;
};

}  // namespace engine
