#pragma once
#include "avatar/ColorCustomizationScript.h"

namespace avatar {

// The eye colour panel of the look customization.
class EyeColorCustomizationScript : public ColorCustomizationScript {
  public:
    static void describe(engine::TypeBuilder<EyeColorCustomizationScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Eyes;
    }
};

}  // namespace avatar
