#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace platform {

// The full-screen video of the local ad SDKs: a short trailer of one of the game's stories (its
// backgrounds panning and cross-fading, its heroine fading in, then an end card with the story's
// thumbnail) with a countdown and a close control. Closing before the countdown ends stops the video
// unfinished; at the end the close control reads "Close" and the video counts as watched.
class VideoOverlay {
  public:
    enum class Kind { Interstitial, Rewarded };
    // How the player (or a scenario) ends the video: Player waits for a tap on the close control,
    // WatchToEnd closes it by itself at the end, CloseEarly closes it by itself after one second.
    enum class Ending { Player, WatchToEnd, CloseEarly };

    static constexpr float kLength = 5.0f;
    static inline const std::string objectName = "SdkVideoOverlay";

    // Opens the overlay (closing one that is open). onClosed(watchedToEnd) runs once when it closes.
    static void open(Kind kind, int story, Ending ending, std::function<void(bool watchedToEnd)> onClosed);
    static bool isOpen();
    // The close control.
    static void close();
    // Seconds left on the countdown (0 once the video has ended).
    static int secondsLeft();
    static int story();
    static void reset();

  private:
    static void animate();
};

}  // namespace platform
