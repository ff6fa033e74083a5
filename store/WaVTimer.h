#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace store {

// The free-move countdown display: each frame while a countdown runs it shows the time left as
// "h: ", "m: " and "s", and when the time is up it broadcasts "AwardTimer".
class WaVTimer : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<WaVTimer>& t);
    // --- scene fields ---
    engine::Text* hour = nullptr;
    engine::Text* minute = nullptr;
    engine::Text* sec = nullptr;

    // The remainder shown; hours is below 0 once the countdown is over.
    int hours = 0;
    int mins = 0;
    int secs = 0;

    void update() override;

  private:
    bool missingReported_ = false;
};

}  // namespace store
