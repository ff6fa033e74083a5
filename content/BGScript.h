#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "engine/Component.h"

namespace content {

// Gives its object's sprite renderer the background bgName when the object is enabled (built-in raw
// image, or the background folder in a pack story; otherwise nothing is drawn).
class BGScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<BGScript>& t);
    std::string bgName;

    void onEnable() override;
    // Stores the name of the sprite now on the renderer into bgName.
    void copyName();
    // Loads the sprite from bgName again.
    void loadBG();
};

}  // namespace content
