/*
 * Walks the active objects of the scenes depth first and sorts what it meets into texts and
 * controls. A usable control becomes one entry and its children are not visited, so its caption is
 * not listed a second time as a text. Afterwards the controls that a tap on their centre would not
 * reach are removed, and the open alerts are added. dumpTree() makes a similar walk but writes
 * down the whole tree, covered and disabled controls included.
 */
#include "app/runner/UiSnapshot.h"

#include <functional>
#include <sstream>

#include "app/window/Picker.h"
#include "app/window/UiLayout.h"
#include "engine/Dialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/MenuDialog.h"
#include "localization/TextLocalization.h"

namespace app {
namespace {
// The button's text; a paid option also says its price ("(30 coins)", the window shows a coin icon).
std::string ownLabel(engine::GameObject* o) {
    std::string label;
    if (auto* t = o->getComponentInChildren<engine::Text>()) label = t->text;
    engine::GameObject* price = o->find(flow::MenuDialog::priceObjectName);
    auto* amount = price && price->activeSelf() ? price->getComponentInChildren<engine::Text>() : nullptr;
    // When the button has no text but the amount, the first text found is the amount itself, and
    // adding it again would show it twice. Otherwise a label "Buy" with an amount of 30 and the
    // pattern "({0} coins)" becomes "Buy (30 coins)".
    if (amount && amount != o->getComponentInChildren<engine::Text>()) {
        std::string text = localization::TextLocalization::Get("PAID_OPTION_PRICE");
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, amount->text);
        label += " " + text;
    }
    return label;
}
}  // namespace

UiSnapshot UiSnapshot::take(engine::Engine& engine) {
    UiSnapshot snap;
    std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* o) {
        // activeSelf() is enough because the walk comes down from the roots: an inactive parent
        // has already stopped it.
        if (!o->activeSelf() || o->pendingDestroy()) return;
        auto* button = o->getComponent<engine::Button>();
        auto* toggle = o->getComponent<engine::Toggle>();
        auto* input = o->getComponent<engine::InputField>();
        // A disabled button fails this test and the walk goes on into its children, so its caption
        // appears among the plain texts instead of the controls.
        if (button && button->enabled() && button->interactable) {
            snap.controls.push_back({o->path(), ownLabel(o), false, false});
            return;  // the button's own texts are its label
        }
        if (toggle && toggle->enabled() && toggle->interactable) {
            snap.controls.push_back({o->path(), ownLabel(o), true, toggle->isOn()});
            return;
        }
        if (input && input->enabled() && input->interactable) {
            snap.controls.push_back({o->path(), "[" + input->text() + "]", false, false});
            return;
        }
        // A drop-down list: its shown value; a tap offers its options.
        if (auto* list = o->getComponent<engine::Dropdown>(); list && list->enabled() && list->interactable) {
            const int v = list->value();
            // A value outside the options, such as -1, is shown as an empty choice, "[ v]".
            const std::string shown = v >= 0 && v < static_cast<int>(list->options.size())
                                          ? list->options[static_cast<size_t>(v)]
                                          : "";
            snap.controls.push_back({o->path(), "[" + shown + " v]", false, false});
            return;
        }
        if (auto* t = o->getComponent<engine::Text>(); t && t->enabled() && !t->text.empty())
            snap.texts.push_back(t->text);
        for (auto& ch : o->children()) visit(ch.get());
    };
    for (engine::Scene* s : engine.scenes())
        for (auto& root : s->roots()) visit(root.get());
    // A control is offered only where a tap on its centre reaches it: a popup in front covers the screen
    // behind it, as in the window.
    std::erase_if(snap.controls, [&](const Control& c) {
        engine::GameObject* o = engine.find(c.path, true);
        // An entry without an object cannot be tested for a hit, so it is removed before the
        // layout is asked for.
        if (!o) return true;
        Pick hit = Picker::pick(engine, UiLayout::of(*o).centre());
        return !(hit.kind == Pick::Kind::Control && hit.object == o);
    });
    for (auto& a : engine::NativeAlerts::open()) snap.alerts.push_back(a.title + ": " + a.message);
    return snap;
}

std::string UiSnapshot::dumpTree(engine::Engine& engine) {
    std::ostringstream os;
    std::function<void(engine::GameObject*, int)> visit = [&](engine::GameObject* o, int depth) {
        // Hidden branches are left out whole. The depth counts two spaces a level, and roots start
        // at 1 so that they sit under their scene's line.
        if (!o->activeSelf() || o->pendingDestroy()) return;
        os << std::string(static_cast<size_t>(depth) * 2, ' ') << o->name();
        if (auto* t = o->getComponent<engine::Text>(); t && !t->text.empty()) os << "  \"" << t->text << "\"";
        if (auto* b = o->getComponent<engine::Button>())
            os << (b->interactable ? "  [button]" : "  [button, disabled]");
        if (auto* t = o->getComponent<engine::Toggle>())
            os << (t->isOn() ? "  [toggle on]" : "  [toggle off]");
        if (auto* i = o->getComponent<engine::InputField>()) os << "  [input \"" << i->text() << "\"]";
        os << '\n';
        for (auto& ch : o->children()) visit(ch.get(), depth + 1);
    };
    for (engine::Scene* s : engine.scenes()) {
        // Scenes without objects get no heading.
        if (s->roots().empty()) continue;
        os << "scene " << s->name() << (s == engine.activeScene() ? " (active)" : "") << '\n';
        for (auto& root : s->roots()) visit(root.get(), 1);
    }
    for (auto& a : engine::NativeAlerts::open())
        os << "alert " << a.title << ": " << a.message << " [" << a.button << "]\n";
    return os.str();
}

}  // namespace app
