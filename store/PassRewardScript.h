#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace store {

// The free-move countdown of the chapter list: "TimerStart" (sent when the player runs out of moves)
// starts it unless one is running, and after `freeMovesTime` hours it pays `timerMovesAward` moves, once.
// Its display object (TimeKeeper, with the WaVTimer) shows only while a countdown runs.
class PassRewardScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PassRewardScript>& t);
    // --- scene fields ---
    engine::GameObject* TimeKeeper = nullptr;  // the countdown display
    engine::Text* movesTimerText = nullptr;    // caption "GET n MOVES IN", in capitals
    static inline const std::string captionKey = "FREE_MOVES_CAPTION";  // "Get {0} moves in"

    // "TimerStart": marks the moves collectable and starts the countdown if none runs.
    void resetValues(const std::string& text);
    // "AwardTimer": pays the moves of a countdown that is due.
    void FreePasses(const std::string& text);
    // Writes the caption, then checks a pending countdown (or hides the display when none is pending).
    void show();

    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    void check();
    void setTimeKeeperActive(bool active);

    engine::Subscription startListener_;
    engine::Subscription awardListener_;
};

}  // namespace store
