/*
 * Turns taps, drags and typed text into calls on engine controls, the touch camera, native alerts
 * and the speech dialog. State changes run in lambdas given to dispatch, and results come back
 * through locals captured by reference, so they depend on dispatch running the lambda before it
 * returns. A presenter hands tap() the object it picked, and answers NeedsText with editText or
 * submitText and NeedsChoice with choose. The pointer listener is the one piece of state shared by
 * all routers.
 */
#include "app/window/InputRouter.h"

#include "app/window/Picker.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/TouchCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include "flow/SayDialog.h"

namespace app {

namespace {
// A function-local static is built on first use, so a listener can be installed before any router
// exists.
std::function<void(engine::Vec2)>& pointerListener() {
    static std::function<void(engine::Vec2)> listener;
    return listener;
}
}  // namespace

void InputRouter::setPointerListener(std::function<void(engine::Vec2)> listener) {
    pointerListener() = std::move(listener);
}

bool InputRouter::worldTap(engine::Vec2 p) {
    // The listener hears the position before any check, so it is told even when this returns false
    // for want of a camera or because an interface element covers the point.
    if (pointerListener()) pointerListener()(p);
    if (!engine::TouchCamera::live(engine_) || !Picker::uiUnder(engine_, p).empty()) return false;
    bool taken = false;
    engine_.dispatch([&] { taken = engine::TouchCamera::tap(engine_, p); });
    return taken;
}

bool InputRouter::pan(engine::Vec2 delta) {
    engine::TouchCamera* camera = engine::TouchCamera::live(engine_);
    if (!camera) return false;
    engine_.dispatch([&] { camera->pan(delta); });
    return true;
}

bool InputRouter::zoom(float factor, engine::Vec2 at) {
    engine::TouchCamera* camera = engine::TouchCamera::live(engine_);
    if (!camera) return false;
    engine_.dispatch([&] { camera->zoom(factor, at); });
    return true;
}

bool InputRouter::usable(const engine::Component& c) { return c.isActiveAndEnabled(); }

// Looks only at the given object, not at its parents. The first control kind found decides: with a
// Button present, a Toggle on the same object is not tried, even if the button is unusable.
InputRouter::TapResult InputRouter::tap(engine::GameObject* o) {
    if (!o) return TapResult::NotAControl;
    if (auto* b = o->getComponent<engine::Button>()) {
        if (!usable(*b) || !b->interactable) return TapResult::NotInteractable;
        bool acted = false;
        engine_.dispatch([&] { acted = b->click(); });
        // click() can still decline after the checks above, and that is reported as
        // NotInteractable too.
        return acted ? TapResult::Acted : TapResult::NotInteractable;
    }
    if (auto* t = o->getComponent<engine::Toggle>()) {
        if (!usable(*t) || !t->interactable) return TapResult::NotInteractable;
        bool acted = false;
        engine_.dispatch([&] { acted = t->click(); });
        return acted ? TapResult::Acted : TapResult::NotInteractable;
    }
    if (auto* f = o->getComponent<engine::InputField>())
        return usable(*f) && f->interactable ? TapResult::NeedsText : TapResult::NotInteractable;
    if (auto* d = o->getComponent<engine::Dropdown>())
        return usable(*d) && d->interactable ? TapResult::NeedsChoice : TapResult::NotInteractable;
    return TapResult::NotAControl;
}

bool InputRouter::editText(engine::InputField& field, const std::string& text) {
    if (!usable(field) || !field.interactable) return false;
    engine_.dispatch([&] { field.setText(text); });
    return true;
}

bool InputRouter::submitText(engine::InputField& field, const std::string& text) {
    if (!usable(field) || !field.interactable) return false;
    engine_.dispatch([&] { field.submit(text); });
    return true;
}

bool InputRouter::choose(engine::Dropdown& dropdown, int index) {
    if (!usable(dropdown) || !dropdown.interactable) return false;
    // With three options, 0 to 2 pass while -1 and 3 are logged and refused; an empty list refuses
    // every index.
    if (index < 0 || index >= static_cast<int>(dropdown.options.size())) {
        engine::Log::error("drop-down " + dropdown.gameObject()->path() + " has no option " +
                           std::to_string(index));
        return false;
    }
    engine_.dispatch([&] { dropdown.setValue(index); });
    return true;
}

bool InputRouter::dismissTopAlert() {
    if (engine::NativeAlerts::open().empty()) return false;
    engine_.dispatch([] { engine::NativeAlerts::dismissTop(); });
    return true;
}

bool InputRouter::tapAnywhere() { return clickDialog(false); }

bool InputRouter::submitAnywhere() { return clickDialog(true); }

bool InputRouter::clickDialog(bool submit) {
    bool acted = false;
    // The dialog is looked up and tested inside the dispatch. Unless it is writing or waiting for
    // a click, acted stays false and nothing is sent to it.
    engine_.dispatch([&] {
        flow::SayDialog* dialog = flow::SayDialog::getSayDialog();
        if (!dialog || !dialog->isActiveAndEnabled() || !(dialog->isWriting() || dialog->isWaitingForClick()))
            return;
        acted = submit ? dialog->submit() : dialog->tap();
    });
    return acted;
}

}  // namespace app
