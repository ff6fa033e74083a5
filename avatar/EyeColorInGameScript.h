#pragma once
#include "avatar/LookColorScript.h"

namespace avatar {

// Tints the heroine's eye colour pieces with the stored colour and follows its change event.
class EyeColorInGameScript : public LookColorScript {
  public:
    static void describe(engine::TypeBuilder<EyeColorInGameScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Eyes;
    }
    bool ignoresEmptyCode() const override { return true; }
};

}  // namespace avatar
