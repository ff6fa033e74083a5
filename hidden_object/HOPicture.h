#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace hidden_object {

// The background picture of one hidden-object level. The picture is large, so it is read when its level
// is shown and let go when the level goes away, instead of with the screen's data; it is drawn by the
// SpriteRenderer on the same object, centred on the object.
class HOPicture : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<HOPicture>& t);

    std::string image;  // the picture's name (assets/images/NAME.png)

    // The picture's rectangle in world units; false while no picture is shown.
    bool worldBounds(engine::Vec2& min, engine::Vec2& max) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void show();
};

}  // namespace hidden_object
