#pragma once

namespace story {

// The process-wide pause flags of story playback: the story session, the back-key handling, the in-story
// dress window and the speech dialog's tap filter read and write them. Plain values, main thread only;
// every new engine starts with both false.
class PauseFlags {
  public:
    // The pause panel (or the dress window, which counts as a pause) is showing: taps on the speech
    // dialog are ignored and the back key toggles the pause panel.
    static inline bool isPauseOn = false;
    // The in-story dress window is open: closing the pause panel keeps isPauseOn set.
    static inline bool isDressScreenOn = false;

    static void reset() {
        isPauseOn = false;
        isDressScreenOn = false;
    }
};

}  // namespace story
