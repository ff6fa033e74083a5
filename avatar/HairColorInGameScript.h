#pragma once
#include "avatar/LookColorScript.h"

namespace avatar {

// Tints the heroine's hair pieces with the stored colour and follows its change event.
class HairColorInGameScript : public LookColorScript {
  public:
    static void describe(engine::TypeBuilder<HairColorInGameScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Hair;
    }
    bool ignoresEmptyCode() const override { return true; }
};

}  // namespace avatar
