#pragma once
#include "engine/SessionValues.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace story {

// The process-wide pause flags of story playback: the story session, the back-key handling, the in-story
// dress window and the speech dialog's tap filter read and write them. Plain values, main thread only;
// every new engine starts with both false.
class PauseFlags {
  public:
    static void describe(engine::TypeBuilder<PauseFlags>& t);
    struct Session {
        // The pause panel (or the dress window, which counts as a pause) is showing: taps on the speech
        // dialog are ignored and the back key toggles the pause panel.
        bool isPauseOn = false;
        // The in-story dress window is open: closing the pause panel keeps isPauseOn set.
        bool isDressScreenOn = false;
    };
    static engine::SessionValues<Session> session;
    static inline bool& isPauseOn = session.isPauseOn;
    static inline bool& isDressScreenOn = session.isDressScreenOn;
};

inline engine::SessionValues<PauseFlags::Session> PauseFlags::session;

}  // namespace story
