#pragma once
#include <string>

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace avatar {

// A piece of the heroine of stories 12 to 14 (skin, eyes, hair, lips, closed eyelids) tinted by a colour
// of the look: when enabled it reads the stored colour of the current story (with its default), applies
// it and, for the pieces that follow the look, listens to the palette's change event until it is
// disabled. The piece's own sprite renderer is tinted, or its UI image when it has no sprite renderer
// (the figures on the customization and name panels are UI images).
class LookColorScript : public engine::Component {
  public:
    // The colour field and the change operation, inherited by every piece that keeps its colour.
    static void describe(engine::TypeBuilder<LookColorScript>& t);
    // The colour read when the piece was last enabled.
    std::string defaultColor;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Applies a colour code ("#RRGGBBAA"); a malformed one is logged and leaves the colour as it was.
    void changeColor(const std::string& code);

    virtual AvatarCustomizationConstants::Palette palette() const = 0;
    // Whether the piece follows the change event while enabled (the closed eyelids do not).
    virtual bool followsChanges() const { return true; }
    // Whether an empty code is skipped silently (eyes and hair) rather than reported.
    virtual bool ignoresEmptyCode() const { return false; }

  private:
    void stopListening();

    engine::Subscription listener_;
    std::string event_;
};

}  // namespace avatar
