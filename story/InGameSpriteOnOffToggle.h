#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace story {

// A piece of a figure switched by the chapter content: while enabled it follows the broadcast "WearItem"
// with a text NAME_STATE (sent by the content's broadcast command). The state "ON", "On" or "on" means on,
// anything else off, and is kept in isOn; when NAME is this object's name its sprite is shown or hidden.
// With `item` set (an accessory's item name, as in the accessory purchase), the piece also starts shown
// exactly when that accessory is bought and worn (item + "Unlocked", item + "Wear"), so a bought accessory
// stays on the figure in every later scene and after a resumed save point.
class InGameSpriteOnOffToggle : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<InGameSpriteOnOffToggle>& t);
    static inline const std::string wearItemEvent = "WearItem";
    bool isOn = false;
    std::string item;

    void onEnable() override;
    void onDisable() override;
    void wearItem(const std::string& text);

  private:
    engine::Subscription listener_;
};

}  // namespace story
