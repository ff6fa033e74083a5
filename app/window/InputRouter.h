#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

namespace app {

// The one way player input reaches the game, shared by every presenter: each action runs through
// Engine::dispatch, so scene loads and destroys it requests take effect when it returns, as at the end of
// a frame.
class InputRouter {
  public:
    explicit InputRouter(engine::Engine& engine) : engine_(engine) {}

    enum class TapResult {
        Acted,            // a button clicked, a toggle flipped
        NotInteractable,  // the control is inactive, disabled or not interactable
        NeedsText,        // an input field: the presenter collects the text (editText / submitText)
        NeedsChoice,      // a drop-down: the presenter offers its options (choose)
        NotAControl
    };
    TapResult tap(engine::GameObject* control);
    // The text of a field while the player types (value-changed listeners run).
    bool editText(engine::InputField& field, const std::string& text);
    // The player finished typing (end-edit listeners run).
    bool submitText(engine::InputField& field, const std::string& text);
    bool choose(engine::Dropdown& dropdown, int index);
    // Closes the top native alert with its button; false when none is open.
    bool dismissTopAlert();
    // A tap that reaches no control: the speech dialog's tap-anywhere input (it completes the line being
    // written, or advances a line waiting for its click; ignored while the pause panel is open). False
    // when no dialog was waiting for it.
    bool tapAnywhere();
    // The submit input (Enter or Space): advances the speech dialog's line as a tap does, also while the
    // tap filter holds taps back. False when no dialog was waiting for it.
    bool submitAnywhere();

    // --- the world behind the interface (the live touch camera, see engine/TouchCamera) ---
    // A tap on the world at a canvas point: its pick and tap events. False when no touch camera is live
    // or an interface element catches taps there (the tap belongs to the interface).
    bool worldTap(engine::Vec2 canvasPoint);
    // Pan by a canvas-pixel drag, zoom by a factor around a canvas point; false without a touch camera.
    bool pan(engine::Vec2 canvasDelta);
    bool zoom(float factor, engine::Vec2 atCanvas);
    // Where the pointer is, for the game's pointer-over-interface test (installed by the game session).
    static void setPointerListener(std::function<void(engine::Vec2 canvasPoint)> listener);

  private:
    static bool usable(const engine::Component& c);
    bool clickDialog(bool submit);
    engine::Engine& engine_;
};

}  // namespace app
