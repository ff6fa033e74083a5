#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ads {

// The countdown of the ads-starting-soon notice: each time the notice shows it writes 3, then 2, 1 and 0
// a second apart.
class AdCountdown : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdCountdown>& t);
    engine::Text* timer = nullptr;

    void onEnable() override;
    void onDisable() override;

  private:
    void write(int value);
};

}  // namespace ads
