#pragma once
#include "avatar/ColorCustomizationScript.h"

namespace avatar {

// The lip colour panel of the look customization.
class LipCustomizationScript : public ColorCustomizationScript {
  public:
    static void describe(engine::TypeBuilder<LipCustomizationScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Lips;
    }
};

}  // namespace avatar
