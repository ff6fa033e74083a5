#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace story {

// An accessory or mark on the heroine's figure, shown or hidden when its object is enabled, by the chapter
// and by what the player bought and chose to wear:
//   isNeckLace                         the necklace: chapter 18, if "necklaceUnlocked" and "necklaceWear"
//   necklace_s7 (isNeckLace clear)     story 7's necklace: chapter 13, if "necklace_s7Unlocked" and
//   "necklace_s7Wear" isBruise (both clear)              the bruise: exactly chapter 1 none of the three the
//   bag: chapter 10, if "bagUnlocked" and "bagWear"
class AccessoryScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AccessoryScript>& t);
    bool isNeckLace = true;
    bool necklace_s7 = true;
    bool isBruise = false;

    void onEnable() override;
    // Whether the sprite shows in the current chapter with the stored purchases.
    bool shouldShow() const;

    // Shows or hides the sprite of an object (its sprite renderer, or else its UI image).
    static void showSprite(engine::GameObject& object, bool shown);
};

}  // namespace story
