/*
 * Hit-tests canvas points against the object tree, recomputing each element's frame from its
 * parent's on the way down. Parents are visited before children and scenes in engine order, so a
 * later match lies in front of an earlier one. uiUnder() keeps every match, while pick() keeps the
 * last and climbs from it to a control. Only pick() gives an open alert, and then an open
 * drop-down list, precedence over the tree.
 */
#include "app/window/Picker.h"

#include <algorithm>
#include <functional>

#include "app/window/UiLayout.h"
#include "engine/Dialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace app {

// A disabled control is passed over, so another enabled one on the same object can be found; with
// several enabled, the order here decides.
engine::Component* Picker::controlOf(const engine::GameObject& o) {
    if (auto* b = o.getComponent<engine::Button>(); b && b->enabled()) return b;
    if (auto* t = o.getComponent<engine::Toggle>(); t && t->enabled()) return t;
    if (auto* f = o.getComponent<engine::InputField>(); f && f->enabled()) return f;
    if (auto* d = o.getComponent<engine::Dropdown>(); d && d->enabled()) return d;
    return nullptr;
}

bool Picker::isInteractable(const engine::Component& c) {
    if (auto* b = dynamic_cast<const engine::Button*>(&c)) return b->interactable;
    if (auto* t = dynamic_cast<const engine::Toggle*>(&c)) return t->interactable;
    if (auto* f = dynamic_cast<const engine::InputField*>(&c)) return f->interactable;
    if (auto* d = dynamic_cast<const engine::Dropdown*>(&c)) return d->interactable;
    return false;
}

// An object a tap can land on: a picture that catches rays, or a control.
static bool catchesTaps(const engine::GameObject& o) {
    // Controls count even without a picture, and whether or not they are interactable, so a
    // greyed-out button still stops a tap from reaching what lies behind it.
    auto* img = o.getComponent<engine::Image>();
    auto* raw = o.getComponent<engine::RawImage>();
    return (img && img->enabled() && img->raycastTarget) || (raw && raw->enabled()) || Picker::controlOf(o);
}

std::vector<engine::GameObject*> Picker::uiUnder(engine::Engine& engine, engine::Vec2 point) {
    std::vector<engine::GameObject*> hits;
    std::function<void(engine::GameObject&, const UiFrame&, bool)> visit =
        [&](engine::GameObject& o, const UiFrame& parent, bool isRoot) {
            // Returning here drops the whole subtree, so children of an inactive or dying object
            // cannot be hit.
            if (!o.activeSelf() || o.pendingDestroy()) return;
            UiFrame frame = isRoot ? UiLayout::root(o) : UiLayout::child(parent, o);
            const bool catches = catchesTaps(o);
            if (catches && frame.contains(point)) hits.push_back(&o);
            // Children are visited even when the parent misses the point, since they may extend
            // beyond its rectangle.
            for (auto& ch : o.children()) visit(*ch, frame, false);
        };
    for (engine::Scene* s : engine.scenes()) {
        if (s->unloading) continue;
        for (auto& root : s->roots()) visit(*root, UiLayout::canvas(), true);
    }
    // Matches were collected back to front; callers expect the front one first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Pick Picker::pick(engine::Engine& engine, engine::Vec2 point, const PresenterState& state) {
    Pick result;
    // An open alert ends the pick here: its button is reported, and any other point gives None.
    if (!engine::NativeAlerts::open().empty()) {
        if (UiLayout::alert().button.contains(point)) result.kind = Pick::Kind::AlertButton;
        return result;
    }

    engine::GameObject* hit = nullptr;
    engine::GameObject* openDropdown = nullptr;
    UiFrame openFrame;
    std::function<void(engine::GameObject&, const UiFrame&, bool)> visit =
        [&](engine::GameObject& o, const UiFrame& parent, bool isRoot) {
            if (!o.activeSelf() || o.pendingDestroy()) return;
            UiFrame frame = isRoot ? UiLayout::root(o) : UiLayout::child(parent, o);
            const bool catches = catchesTaps(o);
            if (catches && frame.contains(point)) hit = &o;
            // This test also guards the comparison below: with no list open, an object without a
            // Dropdown would match null against null and then be dereferenced.
            if (state.openDropdown) {
                if (auto* d = o.getComponent<engine::Dropdown>();
                    d == state.openDropdown && d->isActiveAndEnabled()) {
                    openDropdown = &o;
                    openFrame = frame;
                }
            }
            for (auto& ch : o.children()) visit(*ch, frame, false);
        };
    for (engine::Scene* s : engine.scenes()) {
        if (s->unloading) continue;
        for (auto& root : s->roots()) visit(*root, UiLayout::canvas(), true);
    }

    // Set only if the walk met the open drop-down active and enabled; otherwise the tap is handled
    // as an ordinary one. The rows are tested after the walk because they lie over the whole
    // interface.
    if (openDropdown) {
        auto* d = openDropdown->getComponent<engine::Dropdown>();
        int n = static_cast<int>(d->options.size());
        for (int i = 0; i < n; ++i)
            if (UiLayout::dropdownRow(openFrame, i, n).contains(point)) {
                result.kind = Pick::Kind::DropdownOption;
                result.object = openDropdown;
                result.option = i;
                return result;
            }
        result.kind = Pick::Kind::OutsideDropdown;
        result.object = openDropdown;
        return result;
    }

    // Climbs from the front element, so a tap on a picture inside a button reaches the button. The
    // first enabled control ends the climb: if it is not interactable the result stays None, and a
    // usable control further up is not tried.
    for (engine::GameObject* o = hit; o; o = o->parent()) {
        if (engine::Component* c = controlOf(*o)) {
            if (isInteractable(*c)) {
                result.kind = Pick::Kind::Control;
                result.object = o;
            }
            return result;
        }
    }
    return result;
}

}  // namespace app
