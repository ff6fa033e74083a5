#pragma once
#include "engine/Component.h"

namespace screens {

// A popup that closes itself on the back key. While it is enabled the back action is blocked
// (ispopupOn of the back-key handler).
class PopupDisabler : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PopupDisabler>& t);
    void onEnable() override;
    void update() override;
    void onDisable() override;
};

}  // namespace screens
