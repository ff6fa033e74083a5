#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class GameObject;
}

namespace avatar {

// The hair shape of the heroine of stories 12 to 14: of the piece's alternative hair objects (index 0 to 3
// for the four styles) only the one of the stored style shows. Reads the style when enabled (1 when none
// was chosen) and follows "HairStyleChange" while enabled.
class HairStyleInGameScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<HairStyleInGameScript>& t);
    std::vector<engine::GameObject*> hairStyles;
    // The style read when the piece was last enabled.
    int defaultStyle = 1;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Hides every hair object, then shows the one at index style; a style without an object leaves all of
    // them hidden.
    void changeHair(int style);

  private:
    void stopListening();
    engine::Subscription listener_;
};

}  // namespace avatar
