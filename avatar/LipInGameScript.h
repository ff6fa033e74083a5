#pragma once
#include "avatar/LookColorScript.h"

namespace avatar {

// Tints the heroine's lips with the stored colour and follows its change event.
class LipInGameScript : public LookColorScript {
  public:
    static void describe(engine::TypeBuilder<LipInGameScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Lips;
    }
};

}  // namespace avatar
