#pragma once
#include <string>

namespace state {

// Names of the broadcast events that several screens share. Other events are named at their call sites.
class MessengerConstants {
  public:
    static inline const std::string DISABLE_BACK_PANEL = "DisableBackPanel";
    static inline const std::string OBJECT_CLICKED = "OjbectClicked";
    static inline const std::string VALUE_UPDATE = "ValueUpdate";
    static inline const std::string BACK_BUTTON_TAPPED = "BackButtonTapped";
    static inline const std::string BACK_BUTTON_REVERSE_NOTIFY = "BackButtonReverse";
    static inline const std::string TUTORIAL_FINISHED = "TutorialFinished";
    static inline const std::string BACK_FROM_STORE = "BackFromStore";
    static inline const std::string SOUND_CHANGED = "SOUND_CHANGED";
    static inline const std::string START_TIMER = "TimerStart";
    static inline const std::string AWARD_TIMER = "AwardTimer";
    static inline const std::string GAME_UPDATED = "GameUpdated";
};

}  // namespace state
