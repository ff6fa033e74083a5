#pragma once
#include "avatar/LookColorScript.h"

namespace avatar {

// The heroine's closed eyelids: tinted once with the stored skin colour when enabled; they do not follow
// later changes.
class EyeClosedScript : public LookColorScript {
  public:
    static void describe(engine::TypeBuilder<EyeClosedScript>& t);
    AvatarCustomizationConstants::Palette palette() const override {
        return AvatarCustomizationConstants::Palette::Skin;
    }
    bool followsChanges() const override { return false; }
};

}  // namespace avatar
