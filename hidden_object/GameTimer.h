#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"

namespace engine {
class Text;
}

namespace hidden_object {

// The countdown of a hidden-object level, on the object named "GameTimer". It runs only while the level
// plays, shows the time left as "TIME: mm:ss" once per whole second, and runs the action registered for
// a second when the display reaches it.
class GameTimer : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<GameTimer>& t);

    static inline const std::string objectName = "GameTimer";

    float timer = 0;   // seconds left
    int lastTime = 0;  // the whole second last shown
    bool isRunning = false;
    engine::Text* text = nullptr;
    std::map<int, std::function<void()>> callbacks;

    void StartTimer(int startFrom, engine::Text* textField);
    void PauseTime() { isRunning = false; }
    void ResumeTime() { isRunning = true; }
    void AddCallback(int second, std::function<void()> action);
    void SubtractTime(float seconds);
    float GetSeconds() const { return timer; }
    // Shows the whole second reached (rounded up) and runs its callback.
    void SetText();

    // "TIME: 02:00" for 120 seconds: the table's word for time (key "HO_TIME") in capitals, then mm:ss.
    static std::string format(int seconds);
    static inline const std::string timeKey = "HO_TIME";

    void update() override;
};

}  // namespace hidden_object
