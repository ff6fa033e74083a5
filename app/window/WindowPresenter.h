#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/window/PresenterState.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace app {

// A pan or zoom that the player made (mouse drag, wheel, keys, pinch). The live touch camera follows them.
struct ViewGesture {
    enum class Kind { Pan, Zoom };
    Kind kind = Kind::Pan;
    engine::Vec2 delta;  // Pan: canvas pixels moved
    float factor = 1;    // Zoom: above 1 zooms in
    engine::Vec2 at;     // the canvas point under the pointer
};

// Plays the game in a resizable window. The reference canvas (1080 x 1920, portrait) is scaled to fit
// and letterboxed. The game's frame loop runs once per display refresh (60 per second when unknown); a
// frame whose picture did not change is not drawn again.
//
// Input: a click or touch is a tap on the frontmost interactable control under it (see Picker), made
// when the pointer is released over the control it went down on; the control looks pressed meanwhile.
// A tapped input field takes the typed text (UTF-8, with the caret; Backspace deletes, Enter or a tap
// elsewhere finishes), a tapped drop-down opens its option list. Escape and the Android back key are the
// game's back key; while an alert is open they close it, while a field is edited they finish it, while a
// drop-down list is open they close it. A click that no control takes is a tap on the world (the picture
// of a touch camera, InputRouter::worldTap). Drags, shift-wheel and the arrow keys pan; the wheel, the + and
// - keys and a two-finger pinch zoom (ViewGesture, handed to the touch camera and the gesture listener).
// Minimising pauses the game, focus changes reach it; closing the window ends run().
class WindowPresenter {
  public:
    struct Options {
        int width = 0, height = 0;  // window size in screen points; 0 fits the display
        bool vsync = true;
        std::string title = "Starling Diaries";
    };

    explicit WindowPresenter(engine::Engine& engine);
    WindowPresenter(engine::Engine& engine, Options options);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Opens the window; false with the reason when there is no display or SDL fails.
    bool open(std::string& error);
    // Runs until the window is closed or the game quits. Returns the exit code.
    int run();
    // One pass: handles pending input, runs one frame of dt seconds, draws when something changed.
    // False when the window was closed or the game quit.
    bool step(float dt);

    // The current screen at the reference size, written as a PNG by the same drawing code.
    bool saveScreenshot(const std::string& path, std::string& error) const;
    // Pictures drawn so far (unchanged frames are not counted).
    long framesDrawn() const;
    const PresenterState& state() const;
    void setGestureListener(std::function<void(const ViewGesture&)> listener);

    // Synthesised input, as the system would deliver it (queued; handled by the next step).
    enum class Key { Enter, Space, Escape, Backspace, AndroidBack };
    bool tapCanvas(engine::Vec2 canvasPoint);
    bool tapObject(const std::string& path);  // the centre of the object's rectangle
    bool drag(engine::Vec2 fromCanvas, engine::Vec2 toCanvas);
    bool scroll(float notches, bool withCtrl);
    bool typeText(const std::string& utf8);
    bool pressKey(Key key);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
