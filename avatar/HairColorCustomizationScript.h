#pragma once
#include "avatar/ColorCustomizationScript.h"

namespace avatar {

// The hair colour panel of the look customization.
class HairColorCustomizationScript : public ColorCustomizationScript {
  public:
    static void describe(engine::TypeBuilder<HairColorCustomizationScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Hair;
    }
};

}  // namespace avatar
