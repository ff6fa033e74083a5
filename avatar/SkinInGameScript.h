#pragma once
#include "avatar/LookColorScript.h"

namespace avatar {

// Tints the heroine's skin pieces with the stored colour and follows its change event.
class SkinInGameScript : public LookColorScript {
  public:
    static void describe(engine::TypeBuilder<SkinInGameScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Skin;
    }
};

}  // namespace avatar
