#pragma once
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "store/FreeMovesCountdown.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A chapter list stand-in with the free-move countdown as the shipped screen carries it: the countdown
// component on the always-active canvas, its display (TimeKeeper with the WaVTimer) inside the
// out-of-moves popup. The screen survives restarts of the engine.
class FreeMovesHarness {
  public:
    static inline const std::string screen = "FreeMovesScreen";
    std::string language = "English";  // the table's language while the screen is open
    static inline const std::string timeKeeper = "Canvas/OutOfMovesPopup/TimeKeeper";

    FreeMovesHarness() {
        engine::Log::clear();
        install();
    }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }

    // The local date-time of the device clock.
    void setClock(int year, int month, int day, int hour, int minute, int second) {
        auto seconds = store::FreeMovesCountdown::toSeconds({year, month, day, hour, minute, second});
        engine().clock().set(*seconds);
    }
    void advance(int64_t seconds) { engine().clock().advance(static_cast<double>(seconds)); }

    // Opens the screen (the countdown starts with it) and lets a frame pass.
    bool open() {
        localization::TextLocalization::Init();
        localization::TextLocalization::SelectLanguage(language);
        if (!engine().loadSceneNow(screen)) return false;
        game_.frames(1);
        return true;
    }
    // The out-of-moves popup's "TimerStart".
    void timerStart() {
        engine().dispatch([this] { engine().messenger().broadcast("TimerStart", std::string()); });
    }
    // One frame without moving the clock.
    void frame() { engine().frame({0.0f, false}); }
    void restart() {
        game_.restart();
        install();
    }

    bool active(const std::string& path) {
        engine::GameObject* o = engine().find(path, true);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        engine::GameObject* o = engine().find(path, true);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    // The countdown as the player reads it: "h: m: s".
    std::string display() {
        return textOf(timeKeeper + "/Hour") + textOf(timeKeeper + "/Minute") + textOf(timeKeeper + "/Sec");
    }

    static std::string screenJson() {
        return R"({"objects": [{"name": "Canvas",
            "components": [{"type": "PassRewardScript", "TimeKeeper": "Canvas/OutOfMovesPopup/TimeKeeper",
                            "movesTimerText": "Canvas/OutOfMovesPopup/Caption"}],
            "children": [{"name": "OutOfMovesPopup", "children": [
                {"name": "Caption", "components": [{"type": "Text", "text": ""}]},
                {"name": "TimeKeeper",
                 "components": [{"type": "WaVTimer", "hour": "Canvas/OutOfMovesPopup/TimeKeeper/Hour",
                                 "minute": "Canvas/OutOfMovesPopup/TimeKeeper/Minute",
                                 "sec": "Canvas/OutOfMovesPopup/TimeKeeper/Sec"}],
                 "children": [{"name": "Hour", "components": [{"type": "Text", "text": ""}]},
                              {"name": "Minute", "components": [{"type": "Text", "text": ""}]},
                              {"name": "Sec", "components": [{"type": "Text", "text": ""}]}]}]}]}]})";
    }

  private:
    void install() {
        engine().addSceneSource([](const std::string& name) -> std::optional<std::string> {
            if (name != screen) return std::nullopt;
            return screenJson();
        });
    }

    TestEngine game_;
};

}  // namespace testing_support
