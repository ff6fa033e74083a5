#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "engine/Component.h"

namespace avatar {

// Shows the picture of the heroine the player chose: when enabled, its sprite renderer gets the image
// prefix + the heroine's girl number (girl 1 while none was chosen) + suffix (for example "S2_You" 2
// "_Head").
class SelectedGirlImage : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SelectedGirlImage>& t);
    std::string prefix;
    std::string suffix;

    void onEnable() override;
    // The image name for the current choice.
    std::string imageName() const;
};

}  // namespace avatar
