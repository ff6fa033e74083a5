#pragma once
#include "avatar/ColorCustomizationScript.h"

namespace avatar {

// The skin panel of the look customization.
class SkinCustomizationScript : public ColorCustomizationScript {
  public:
    static void describe(engine::TypeBuilder<SkinCustomizationScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Skin;
    }
};

}  // namespace avatar
