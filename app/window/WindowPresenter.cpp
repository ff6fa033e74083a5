/*
 * Runs the game in an SDL window: events become taps, edits, pans and zooms, the engine advances,
 * and the resulting display list is shown. open() has to succeed first; run() then repeats step(),
 * which drains the events, runs one engine frame, hands over links and draws if the picture
 * changed. A press picks its target in pressAt() and takes effect in releaseAt(), through
 * activate(). Pointers to game objects are held between events, so validate() and usable() test
 * them before use. The synthesised input is queued as SDL events and takes the same path as real
 * input.
 */
#include "app/window/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "app/window/DisplayList.h"
#include "app/window/InputRouter.h"
#include "app/window/OffscreenRenderer.h"
#include "app/window/Picker.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SystemBrowser.h"
#include "app/window/UiLayout.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"

namespace app {
namespace {

constexpr float kDragThreshold = 12;  // canvas pixels a press may move and still be a tap
constexpr float kWheelStep = 40;      // canvas pixels one wheel notch pans
constexpr float kZoomStep = 1.1f;     // zoom factor of one wheel notch
constexpr float kKeyZoom = 1.25f;     // zoom factor of the + and - keys
constexpr float kKeyPan = 160;        // canvas pixels an arrow key pans
// The caret is shown for this long, then hidden for as long.
constexpr Uint32 kCaretBlinkMs = 500;

// The Android back button arrives as AC_BACK because open() asks SDL to trap it.
bool isBackKey(SDL_Scancode s) { return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_AC_BACK; }
// The keys that advance the line being spoken, as a tap does.
bool isSubmitKey(SDL_Scancode s) {
    return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER || s == SDL_SCANCODE_SPACE;
}

// Removes the last UTF-8 character.
std::string dropLastChar(const std::string& s) {
    if (s.empty()) return s;
    // Bytes of the form 10xxxxxx continue a character, so the scan goes back to its first byte.
    // For the bytes 61 C3 A9 it steps from A9 to C3 and keeps 61.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return s.substr(0, i);
}

}  // namespace

// Owns the SDL window, renderer and texture. The engine is borrowed and must outlive this object,
// since the destructor still calls it.
struct WindowPresenter::Impl {
    engine::Engine& engine;
    Options options;
    InputRouter router;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    // The picture is kept in a target texture the size of the output, so a changed frame redraws only
    // what changed and copies it to the window (the window's own buffer is not kept between presents).
    SDL_Texture* picture = nullptr;
    // The size the texture was made for; keptPicture() makes a new one when the output differs.
    int pictureW = 0, pictureH = 0;
    // Set once SDL_InitSubSystem has succeeded, so that the destructor quits the subsystems only
    // if they were started.
    bool videoStarted = false;
    // Set by SDL_QUIT and never cleared: from then on step() returns false.
    bool closing = false;
    SystemBrowser browser;
    // A back key that no alert, drop-down or edited field took; the next engine frame receives it
    // once.
    bool backPending = false;
    bool ctrlHeld = false;
    // Whether a minimised window caused the pause. Restoring lifts only such a pause, and lifts it
    // once even if SDL reports both RESTORED and SHOWN.
    bool pausedByWindow = false;
    // Makes the next draw() skip the comparison with lastPicture and paint the whole picture.
    bool forceRedraw = true;
    // The display list's hash mixed with the output size, as of the last picture drawn.
    uint64_t lastPicture = 0;
    // Counts presented pictures, not steps: a frame that looks the same adds nothing.
    long drawn = 0;
    // Mutable because currentState() is const but refreshes the editing, drop-down and caret
    // fields. The pressed fields are kept up to date by the press handlers.
    mutable PresenterState state;
    std::function<void(const ViewGesture&)> gestures;

    // The pointer while a button is held.
    struct Press {
        bool down = false;
        // Stays set until the release once the pointer has gone past kDragThreshold, so a drag
        // that returns to its start is still no tap.
        bool dragging = false;
        // Where the button went down; the threshold is measured from here.
        engine::Vec2 at;
        // Where the pointer was at the last event; a pan is the step from here.
        engine::Vec2 last;
        // What lay under the pointer at the press. The release must find the same for the tap to
        // count.
        Pick pick;
    } press;

    // Held objects (the field being edited, the open drop-down); checked against the scene graph before
    // every use, since the game may destroy them at any frame.
    engine::GameObject* editingObject = nullptr;
    engine::InputField* editing = nullptr;
    engine::GameObject* dropdownObject = nullptr;
    engine::Dropdown* dropdown = nullptr;
    // When the current blink cycle began. Typing restarts it, so the caret stays visible while
    // text comes in.
    Uint32 caretSince = 0;
    Uint32 transfersEndedEvent = 0;  // pushed by the transfer thread when a download has ended

    Impl(engine::Engine& e, Options o) : engine(e), options(std::move(o)), router(e) {}

    ~Impl() {
        // The callbacks go first: the present hook captures this object and would draw with a
        // renderer that is about to be destroyed.
        if (transfersEndedEvent) engine::WebRequest::setEndedNotifier(nullptr);
        if (window) engine.setPresentHook(nullptr);
        if (editing) SDL_StopTextInput();
        // The scene borrows the renderer and the texture belongs to it, so both go before the
        // renderer, and the renderer before its window.
        scene.reset();
        if (picture) SDL_DestroyTexture(picture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool open(std::string& error) {
        // A second call after a success changes nothing.
        if (window) return true;
        // Without this hint Android handles the back button itself and no key event reaches key().
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        videoStarted = true;
        int w = options.width, h = options.height;
        // Without a given size the window takes 85% of the usable height in a 9:16 shape: 1040
        // usable pixels give a height of 884 and a width of 497.
        if (w <= 0 || h <= 0) {
            SDL_Rect usable{0, 0, 0, 0};
            h = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0
                    ? static_cast<int>(usable.h * 0.85)
                    : 960;
            h = std::clamp(h, 320, 1920);
            w = h * 9 / 16;
        }
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        // A machine without an accelerated driver still gets a window, drawn in software.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            // The other methods take a non-null window to mean that the renderer exists too, so
            // the window may not remain without one.
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        SDL_StopTextInput();  // text events only while a field is edited
        // A download that ends between frames is delivered when it ends, as input is.
        transfersEndedEvent = SDL_RegisterEvents(1);
        // SDL returns the largest Uint32 when it has no event numbers left. Zero then stands for
        // no event, which handle() and the destructor test for.
        if (transfersEndedEvent != static_cast<Uint32>(-1)) {
            Uint32 type = transfersEndedEvent;
            // Runs on the transfer thread, so it does no more than queue an event, which SDL
            // allows from other threads. The event also wakes the wait in run(), and handle() does
            // the polling on the window's thread. The type is captured by value, so the callback
            // does not touch this object.
            engine::WebRequest::setEndedNotifier([type] {
                SDL_Event ended;
                std::memset(&ended, 0, sizeof ended);
                ended.type = type;
                SDL_PushEvent(&ended);
            });
        } else {
            transfersEndedEvent = 0;
        }
        scene = std::make_unique<SceneRenderer>(renderer);
        // A long step of the game (a new screen loading) first puts the current picture on the screen,
        // with the loading indicator the game has just shown.
        engine.setPresentHook([this] {
            // Presents even when the list hashes the same as the last picture.
            forceRedraw = true;
            draw();
        });
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            engine::Log::info(std::string("window renderer: ") + info.name);
        forceRedraw = true;
        return true;
    }

    // --- coordinates ---
    void sizes(int& winW, int& winH, int& outW, int& outH) const {
        // On a high-DPI display the window size, in which mouse events are given, is smaller than
        // the output size in pixels. If the output size cannot be read, the two are taken as
        // equal.
        SDL_GetWindowSize(window, &winW, &winH);
        if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) {
            outW = winW;
            outH = winH;
        }
    }
    engine::Vec2 toCanvas(float x, float y) const {
        // Goes from window units to output pixels to canvas. With a 540 x 960 window on a 1080 x
        // 1920 output, a click at (270, 480) becomes pixel (540, 960), which is also the canvas
        // centre.
        int winW, winH, outW, outH;
        sizes(winW, winH, outW, outH);
        float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
        float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1;
        auto inv = UiLayout::fit(static_cast<float>(outW), static_cast<float>(outH)).inverse();
        return inv ? inv->apply({x * sx, y * sy}) : engine::Vec2{-1, -1};
    }
    engine::Vec2 toWindow(engine::Vec2 p) const {
        // The reverse of toCanvas(), for the text input area and the synthesised mouse events.
        int winW, winH, outW, outH;
        sizes(winW, winH, outW, outH);
        engine::Vec2 o = UiLayout::fit(static_cast<float>(outW), static_cast<float>(outH)).apply(p);
        float sx = outW > 0 ? static_cast<float>(winW) / static_cast<float>(outW) : 1;
        float sy = outH > 0 ? static_cast<float>(winH) / static_cast<float>(outH) : 1;
        return {o.x * sx, o.y * sy};
    }

    // --- held objects ---
    bool live(const engine::GameObject* target) const {
        // Compares addresses and never follows target, so a pointer to a destroyed object may be
        // passed in. The cost is a walk through the scene trees until it is found.
        if (!target) return false;
        std::function<bool(const engine::GameObject&)> find = [&](const engine::GameObject& o) {
            if (&o == target) return true;
            for (auto& ch : o.children())
                if (find(*ch)) return true;
            return false;
        };
        for (engine::Scene* s : engine.scenes())
            for (auto& root : s->roots())
                if (find(*root)) return true;
        return false;
    }
    template <class T>
    bool usable(engine::GameObject* o, T* c) const {
        // The order matters: o may be followed only after live() has found it, and c only after o
        // has turned out to still carry it.
        return live(o) && !o->pendingDestroy() && o->getComponent<T>() == c && c->isActiveAndEnabled() &&
               c->interactable;
    }
    void validate() {
        // A field that the game removed or disabled loses its edit without a submit.
        if (editing && !usable(editingObject, editing)) stopEditing(false);
        if (dropdown && !usable(dropdownObject, dropdown)) closeDropdown();
        // With the press forgotten, the release that follows does nothing, because releaseAt()
        // returns when no button is down.
        if (press.down && press.pick.object && !live(press.pick.object)) {
            press = {};
            state.pressed = nullptr;
            state.alertButtonPressed = false;
        }
    }

    void startEditing(engine::GameObject* o) {
        auto* f = o->getComponent<engine::InputField>();
        // An object without an input field leaves the editing state as it was.
        if (!f) return;
        editingObject = o;
        editing = f;
        caretSince = SDL_GetTicks();
        // SDL wants the field's area in window units, so that an input method or on-screen
        // keyboard can keep clear of it.
        auto b = UiLayout::of(*o).canvasBounds();
        engine::Vec2 tl = toWindow({b.x, b.y}), br = toWindow({b.x + b.w, b.y + b.h});
        SDL_Rect r{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                   static_cast<int>(br.y - tl.y)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
    void stopEditing(bool submit) {
        engine::InputField* f = editing;
        engine::GameObject* o = editingObject;
        // Cleared before the submit, so whatever the submit sets off already finds the edit
        // closed. The copies above keep the field for the submit itself.
        editing = nullptr;
        editingObject = nullptr;
        SDL_StopTextInput();
        if (submit && f && usable(o, f)) router.submitText(*f, f->text());
    }
    void typeInto(const std::string& text) {
        // The text is the field's whole new content, not an addition; callers build it from the
        // current text.
        if (!editing || !usable(editingObject, editing)) return;
        router.editText(*editing, text);
        caretSince = SDL_GetTicks();
    }
    void closeDropdown() {
        dropdown = nullptr;
        dropdownObject = nullptr;
    }

    // --- input ---
    // Pans and zooms go to the picture's touch camera (when a screen has one), then to the listener.
    void emit(const ViewGesture& g) {
        if (g.kind == ViewGesture::Kind::Pan)
            router.pan(g.delta);
        else
            router.zoom(g.factor, g.at);
        if (gestures) gestures(g);
    }

    void pressAt(engine::Vec2 p) {
        // Drops destroyed objects first, so the pick works with a state that holds none of them.
        validate();
        press = {};
        press.down = true;
        press.at = press.last = p;
        press.pick = Picker::pick(engine, p, currentState());
        // Only a control gets the pressed look; a drop-down row or the empty background is
        // remembered in the pick alone.
        state.pressed = press.pick.kind == Pick::Kind::Control ? press.pick.object : nullptr;
        state.alertButtonPressed = press.pick.kind == Pick::Kind::AlertButton;
    }

    void moveTo(engine::Vec2 p) {
        if (!press.down) return;
        // The distance counts from the press, not from the last move, so a slow drag made of small
        // steps crosses the threshold too.
        if (!press.dragging && std::hypot(p.x - press.at.x, p.y - press.at.y) > kDragThreshold) {
            press.dragging = true;
            state.pressed = nullptr;
            state.alertButtonPressed = false;
        }
        if (press.dragging) {
            // The first pan holds just the latest step, so the picture does not jump by the
            // threshold: a press at x 100 that moves to 110 and then to 115 pans by 5.
            emit({ViewGesture::Kind::Pan, {p.x - press.last.x, p.y - press.last.y}, 1, p});
        }
        press.last = p;
    }

    void releaseAt(engine::Vec2 p) {
        if (!press.down) return;
        // The press is copied and cleared before any action, so game code run by the tap finds no
        // button held.
        Press was = press;
        press = {};
        state.pressed = nullptr;
        state.alertButtonPressed = false;
        if (was.dragging) return;
        validate();
        // Picked afresh, as the game may have changed the screen since the press. Sliding from one
        // button, or from one drop-down row, to another cancels the tap.
        Pick now = Picker::pick(engine, p, currentState());
        if (now.kind != was.pick.kind || now.object != was.pick.object || now.option != was.pick.option)
            return;
        // A tap that no control takes may be one on the picture behind the interface; one that the
        // picture does not take either is the speech dialog's tap anywhere.
        if (now.kind == Pick::Kind::None && !editing && router.worldTap(p)) return;
        activate(now);
    }

    void activate(const Pick& pick) {
        switch (pick.kind) {
            case Pick::Kind::AlertButton:
                router.dismissTopAlert();
                return;
            case Pick::Kind::DropdownOption:
                // The choice is made before closeDropdown() clears the pointer. If the game has
                // disabled the control meanwhile, the list closes without a choice.
                if (dropdown && usable(dropdownObject, dropdown)) router.choose(*dropdown, pick.option);
                closeDropdown();
                return;
            case Pick::Kind::OutsideDropdown:
                closeDropdown();
                return;
            case Pick::Kind::None:
                // A tap beside the field ends the edit and does nothing else; it does not also
                // advance the speech.
                if (editing) {
                    stopEditing(true);
                    return;
                }
                router.tapAnywhere();
                return;
            case Pick::Kind::Control:
                break;
        }
        // A tap in the field being edited leaves the edit running.
        if (editing && pick.object == editingObject) return;
        if (editing) stopEditing(true);
        // Submitting the old field may run game code that destroys the tapped object, so it is
        // looked up again before the tap.
        if (!live(pick.object)) return;
        // The router says what the control still needs. Text starts an edit; a choice leaves the
        // drop-down open, and currentState() then passes it to the picker and the display list.
        switch (router.tap(pick.object)) {
            case InputRouter::TapResult::NeedsText:
                startEditing(pick.object);
                break;
            case InputRouter::TapResult::NeedsChoice:
                dropdownObject = pick.object;
                dropdown = pick.object->getComponent<engine::Dropdown>();
                break;
            default:
                break;
        }
    }

    // The first taker wins: an edited field, then the zoom and pan keys, then the submit keys,
    // then back.
    void key(const SDL_KeyboardEvent& k) {
        SDL_Scancode sc = k.keysym.scancode;
        if (sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL) {
            ctrlHeld = true;
            return;
        }
        if (editing) {
            // Here only the editing keys matter; letters arrive separately as SDL_TEXTINPUT.
            if (sc == SDL_SCANCODE_BACKSPACE) {
                if (usable(editingObject, editing)) typeInto(dropLastChar(editing->text()));
            } else if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER || isBackKey(sc)) {
                if (!k.repeat) stopEditing(true);
            } else if (sc == SDL_SCANCODE_V && (k.keysym.mod & KMOD_CTRL)) {
                // SDL hands over a copy that must be released with SDL_free, so the text is moved
                // into a string first. Line breaks become spaces.
                if (char* clip = SDL_GetClipboardText()) {
                    std::string text = clip;
                    SDL_free(clip);
                    std::replace(text.begin(), text.end(), '\n', ' ');
                    if (usable(editingObject, editing)) typeInto(editing->text() + text);
                }
            }
            // An edited field swallows the remaining keys, so arrows, space and minus do not pan,
            // advance or zoom while the player types.
            return;
        }
        if (sc == SDL_SCANCODE_EQUALS || sc == SDL_SCANCODE_KP_PLUS || sc == SDL_SCANCODE_MINUS ||
            sc == SDL_SCANCODE_KP_MINUS) {
            bool in = sc == SDL_SCANCODE_EQUALS || sc == SDL_SCANCODE_KP_PLUS;
            // Keys have no pointer position, so the zoom is about the canvas centre. The factors
            // 1.25 and 0.8 cancel out, so plus and then minus asks for the same scale again.
            emit({ViewGesture::Kind::Zoom,
                  {},
                  in ? kKeyZoom : 1 / kKeyZoom,
                  {UiLayout::kCanvasWidth / 2, UiLayout::kCanvasHeight / 2}});
            return;
        }
        if (sc == SDL_SCANCODE_LEFT || sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_UP ||
            sc == SDL_SCANCODE_DOWN) {
            // The signs match a drag: the left arrow acts like pulling the picture 160 pixels to
            // the right.
            float dx = sc == SDL_SCANCODE_LEFT ? kKeyPan : sc == SDL_SCANCODE_RIGHT ? -kKeyPan : 0;
            float dy = sc == SDL_SCANCODE_UP ? kKeyPan : sc == SDL_SCANCODE_DOWN ? -kKeyPan : 0;
            emit({ViewGesture::Kind::Pan,
                  {dx, dy},
                  1,
                  {UiLayout::kCanvasWidth / 2, UiLayout::kCanvasHeight / 2}});
            return;
        }
        if (isSubmitKey(sc)) {
            // Repeats are dropped, so holding the key advances one line. An open alert or
            // drop-down keeps the speech from moving on behind it.
            if (!k.repeat && engine::NativeAlerts::open().empty() && !dropdown) router.submitAnywhere();
            return;
        }
        if (!isBackKey(sc) || k.repeat) return;
        // Back closes the topmost thing first: the alert, then the drop-down; otherwise the game
        // gets it with its next frame.
        if (!engine::NativeAlerts::open().empty())
            router.dismissTopAlert();
        else if (dropdown)
            closeDropdown();
        else
            backPending = true;
    }

    void handle(const SDL_Event& e) {
        // Tested outside the switch because the number is given out at run time and cannot be a
        // case label.
        if (transfersEndedEvent && e.type == transfersEndedEvent) {
            engine.dispatch([] { engine::WebRequest::pollAll(); });
            return;
        }
        switch (e.type) {
            case SDL_QUIT:
                closing = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                forceRedraw = true;  // the kept picture is gone
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!pausedByWindow) {
                            pausedByWindow = true;
                            engine.dispatch([&] { engine.setPaused(true); });
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (pausedByWindow) {
                            pausedByWindow = false;
                            engine.dispatch([&] { engine.setPaused(false); });
                        }
                        forceRedraw = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: {
                        bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        ctrlHeld = false;
                        engine.dispatch([&] { engine.setFocus(focused); });
                        break;
                    }
                    default:
                        forceRedraw = true;  // resized, exposed, moved between displays
                        break;
                }
                break;
            case SDL_KEYDOWN:
                key(e.key);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_LCTRL ||
                    e.key.keysym.scancode == SDL_SCANCODE_RCTRL)
                    ctrlHeld = false;
                break;
            case SDL_TEXTINPUT:
                // Typed text goes to the end of the field; there is no caret position to insert
                // at.
                if (editing && usable(editingObject, editing)) typeInto(editing->text() + e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    pressAt(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                moveTo(toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    releaseAt(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                engine::Vec2 at = toCanvas(static_cast<float>(mx), static_cast<float>(my));
                // With a flipped wheel SDL reports the opposite sign, so this makes both settings
                // act alike.
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                float dx = e.wheel.preciseX * sign, dy = e.wheel.preciseY * sign;
                // The wheel zooms (with or without ctrl); shift and a sideways wheel pan.
                if (SDL_GetModState() & KMOD_SHIFT) {
                    // With shift, the ordinary vertical wheel pans sideways.
                    emit({ViewGesture::Kind::Pan, {dy * kWheelStep, 0}, 1, at});
                } else if (dx != 0 && dy == 0) {
                    emit({ViewGesture::Kind::Pan, {dx * kWheelStep, 0}, 1, at});
                } else {
                    // Powers make notches multiply: two notches give 1.21, one notch back gives
                    // about 0.91, and fractions of a notch work too.
                    emit({ViewGesture::Kind::Zoom, {}, std::pow(kZoomStep, dy), at});
                }
                break;
            }
            case SDL_MULTIGESTURE:
                // Tiny changes of the finger distance are ignored so that resting fingers do not
                // zoom. A change of 0.05 gives a factor of 1.1.
                if (std::fabs(e.mgesture.dDist) > 0.002f)
                    emit({ViewGesture::Kind::Zoom,
                          {},
                          1 + e.mgesture.dDist * 2,
                          {e.mgesture.x * UiLayout::kCanvasWidth, e.mgesture.y * UiLayout::kCanvasHeight}});
                break;
            default:
                break;
        }
    }

    // --- frames ---
    const PresenterState& currentState() const {
        // The derived fields are filled in here at each call, so they cannot lag behind the held
        // pointers.
        state.editing = editing;
        state.openDropdown = dropdown;
        // Even half-periods show the caret: 700 ms after the start 700 / 500 is 1 and it is
        // hidden, at 1200 ms it is 2 and it shows.
        state.caretVisible = editing && ((SDL_GetTicks() - caretSince) / kCaretBlinkMs) % 2 == 0;
        return state;
    }

    void draw() {
        if (!renderer) return;
        // The game may have destroyed held objects since the last event, and the list is built
        // from the state that names them.
        validate();
        int winW, winH, outW, outH;
        sizes(winW, winH, outW, outH);
        DisplayList list = DisplayList::build(engine, currentState());
        // The output size is mixed in so that a resize redraws even when the list is unchanged.
        uint64_t shown =
            list.hash() ^ (static_cast<uint64_t>(outW) << 40) ^ (static_cast<uint64_t>(outH) << 20);
        if (!forceRedraw && shown == lastPicture) return;
        // Remembered before the flag is cleared; keptPicture() can still set it when it has to
        // make a new texture.
        bool whole = forceRedraw;
        forceRedraw = false;
        lastPicture = shown;
        Affine fit = UiLayout::fit(static_cast<float>(outW), static_cast<float>(outH));
        if (keptPicture(outW, outH, whole)) {
            SDL_SetRenderTarget(renderer, picture);
            if (whole)
                scene->draw(list, fit);
            else
                scene->update(list, fit);
            // The target must be the window again before the copy, as the texture cannot be copied
            // into itself.
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        } else {
            scene->draw(list, fit);
        }
        SDL_RenderPresent(renderer);
        ++drawn;
    }

    // The target texture for an output of w x h (made anew when the size changed, which sets whole);
    // false when the renderer has none, and the whole picture is drawn straight into the window.
    bool keptPicture(int w, int h, bool& whole) {
        if (picture && pictureW == w && pictureH == h) return true;
        if (picture) SDL_DestroyTexture(picture);
        picture = nullptr;
        // A new texture holds no earlier picture for update() to build on.
        whole = true;
        if (!SDL_RenderTargetSupported(renderer) || w <= 0 || h <= 0) return false;
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!picture) return false;
        // The copy then replaces the window's pixels, whatever alpha the picture holds.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        pictureW = w;
        pictureH = h;
        return true;
    }

    bool step(float dt) {
        if (!window) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (closing) return false;
        engine.frame({dt, backPending});
        // Cleared after the frame has taken it, so one key press is one back.
        backPending = false;
        // Comes before the quit check, so a link opened in the game's last frame still goes out.
        browser.openNewLinks();
        if (engine.quitRequested()) return false;
        draw();
        return true;
    }

    int run() {
        if (!window) return 1;
        SDL_DisplayMode mode;
        // SDL gives a negative index when it cannot tell the display; the first display is used
        // then.
        int refresh = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0
                          ? mode.refresh_rate
                          : 0;
        // A display that reports no rate, or one above 240, is run at 60 frames per second.
        if (refresh <= 0 || refresh > 240) refresh = 60;
        const double period = 1.0 / refresh;
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        while (true) {
            // Input is handled the moment it arrives; the game's frame runs on the refresh beat.
            while (!closing) {
                // Measured again after each event, so a stream of mouse moves cannot put off the
                // frame.
                double left = period - static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
                if (left <= 0) break;
                SDL_Event e;
                // The wait is in whole milliseconds and at least 1, since a wait of 0 would spin
                // through the last fraction of the period.
                if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left * 1000)))) handle(e);
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // After a stall, such as a long load, the game gets at most 0.1 s, so a pause of 2 s
            // does not become one huge step.
            float dt = static_cast<float>(std::min(static_cast<double>(now - last) / freq, 0.1));
            last = now;
            if (!step(dt)) break;
        }
        // Text still being edited when the loop ends is submitted, not lost.
        if (editing) stopEditing(true);
        return 0;
    }

    // --- synthesised input ---
    bool push(SDL_Event& e) { return SDL_PushEvent(&e) == 1; }
    SDL_Event mouse(Uint32 type, engine::Vec2 canvas) const {
        // handle() turns this back into canvas pixels, so rounding to whole window units can shift
        // the point: in a 540 x 960 window at normal density, canvas x 301 becomes 151 and comes
        // back as 302.
        engine::Vec2 w = toWindow(canvas);
        SDL_Event e;
        // Clears the whole union, so fields not set below are zero.
        std::memset(&e, 0, sizeof e);
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = static_cast<int>(std::lround(w.x));
            e.motion.y = static_cast<int>(std::lround(w.y));
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(std::lround(w.x));
            e.button.y = static_cast<int>(std::lround(w.y));
        }
        return e;
    }
    bool tap(engine::Vec2 p) {
        if (!window) return false;
        // The events are just queued; the tap happens when step() or run() next reads them.
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, p), up = mouse(SDL_MOUSEBUTTONUP, p);
        return push(down) && push(up);
    }
    bool dragBetween(engine::Vec2 a, engine::Vec2 b) {
        if (!window) return false;
        // Two moves make two pans: from x 0 to 100, the first goes past the threshold and pans by
        // 50, the second adds 50. If the whole way is within kDragThreshold, the release counts as
        // a tap.
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, a),
                  mid = mouse(SDL_MOUSEMOTION, {(a.x + b.x) / 2, (a.y + b.y) / 2}),
                  end = mouse(SDL_MOUSEMOTION, b), up = mouse(SDL_MOUSEBUTTONUP, b);
        return push(down) && push(mid) && push(end) && push(up);
    }
    bool wheel(float notches, bool withCtrl) {
        if (!window) return false;
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        if (withCtrl) {
            e.type = SDL_KEYDOWN;
            e.key.windowID = SDL_GetWindowID(window);
            e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
            if (!push(e)) return false;
        }
        SDL_Event w;
        std::memset(&w, 0, sizeof w);
        w.type = SDL_MOUSEWHEEL;
        w.wheel.windowID = SDL_GetWindowID(window);
        // The whole-number field loses fractions; handle() reads preciseY, which keeps them.
        w.wheel.y = static_cast<Sint32>(notches);
        w.wheel.preciseY = notches;
        if (!push(w)) return false;
        if (withCtrl) {
            e.type = SDL_KEYUP;
            return push(e);
        }
        return true;
    }
    bool text(const std::string& s) {
        if (!window) return false;
        size_t i = 0;
        // SDL's text event has a fixed buffer, so long text is split into several events, with no
        // character cut in two. An empty string queues nothing and succeeds.
        while (i < s.size()) {
            SDL_Event e;
            std::memset(&e, 0, sizeof e);
            e.type = SDL_TEXTINPUT;
            e.text.windowID = SDL_GetWindowID(window);
            size_t n = 0;
            while (i + n < s.size()) {
                size_t len = 1;
                auto c = static_cast<unsigned char>(s[i + n]);
                // The first byte of a UTF-8 character tells its length.
                if (c >= 0xF0)
                    len = 4;
                else if (c >= 0xE0)
                    len = 3;
                else if (c >= 0xC0)
                    len = 2;
                // Stopping at equality leaves room for the closing zero. With a buffer of 32
                // bytes, twenty two-byte letters go out as 30 bytes and then 10.
                if (n + len >= sizeof e.text.text) break;
                n += len;
            }
            // A character cut off at the end of the string may claim more bytes than are left.
            n = std::min(n, s.size() - i);
            std::memcpy(e.text.text, s.data() + i, n);
            if (!push(e)) return false;
            i += n;
        }
        return true;
    }
    bool keyPress(Key k) {
        if (!window) return false;
        // A key not named here is sent as the back button.
        SDL_Scancode sc = k == Key::Enter       ? SDL_SCANCODE_RETURN
                          : k == Key::Space     ? SDL_SCANCODE_SPACE
                          : k == Key::Escape    ? SDL_SCANCODE_ESCAPE
                          : k == Key::Backspace ? SDL_SCANCODE_BACKSPACE
                                                : SDL_SCANCODE_AC_BACK;
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        // Queues key events without text, so Space adds no blank to an edited field; text() does
        // that.
        if (!push(e)) return false;
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        return push(e);
    }
};

WindowPresenter::WindowPresenter(engine::Engine& engine) : WindowPresenter(engine, Options{}) {}
WindowPresenter::WindowPresenter(engine::Engine& engine, Options options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
WindowPresenter::~WindowPresenter() = default;

bool WindowPresenter::open(std::string& error) { return impl_->open(error); }
int WindowPresenter::run() { return impl_->run(); }
bool WindowPresenter::step(float dt) { return impl_->step(dt); }

bool WindowPresenter::saveScreenshot(const std::string& path, std::string& error) const {
    // Drawn anew from the engine with the current press and edit state, not read back from the
    // window.
    return OffscreenRenderer::capture(impl_->engine, path, error, impl_->currentState());
}

long WindowPresenter::framesDrawn() const { return impl_->drawn; }
// Refers to the presenter's one state object, which later input and calls change.
const PresenterState& WindowPresenter::state() const { return impl_->currentState(); }
void WindowPresenter::setGestureListener(std::function<void(const ViewGesture&)> listener) {
    // Replaces the earlier listener; an empty function turns the reports off.
    impl_->gestures = std::move(listener);
}

bool WindowPresenter::tapCanvas(engine::Vec2 p) { return impl_->tap(p); }
bool WindowPresenter::tapObject(const std::string& path) {
    engine::GameObject* o = impl_->engine.find(path);
    if (!o) {
        engine::Log::error("tap: no active object at " + path);
        return false;
    }
    // Aims at a point, not at the object: whatever the picker finds at that centre when the event
    // is handled gets the tap.
    return impl_->tap(UiLayout::of(*o).centre());
}
bool WindowPresenter::drag(engine::Vec2 from, engine::Vec2 to) { return impl_->dragBetween(from, to); }
bool WindowPresenter::scroll(float notches, bool withCtrl) { return impl_->wheel(notches, withCtrl); }
bool WindowPresenter::typeText(const std::string& utf8) { return impl_->text(utf8); }
bool WindowPresenter::pressKey(Key key) { return impl_->keyPress(key); }

}  // namespace app
