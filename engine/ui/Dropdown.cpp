/*
 * Keeps the selected index within the options, copies the option's text to the caption and tells
 * listeners about changes. The value and caption are updated first, so listeners see the new
 * state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::setValue(int index) {
    if (options.empty())
        index = 0;
    else
        index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Compares the clamped index: with 3 options, asking for 7 while 2 is selected notifies
    // nobody.
    bool changed = index != value_;
    value_ = index;
    refreshShownValue();
    if (!changed) return;
    for (auto& [id, fn] : std::map<int, std::function<void(int)>>(listeners_))
        if (listeners_.count(id)) fn(index);
}
void Dropdown::refreshShownValue() {
    // The range check is needed because scene data can set value_ without clamping.
    if (captionText && value_ >= 0 && value_ < static_cast<int>(options.size()))
        captionText->text = options[value_];
}
Subscription Dropdown::addListener(std::function<void(int)> fn) {
    listeners_[++next_] = std::move(fn);
    return life_.subscription([this, id = next_] { listeners_.erase(id); });
}

void Dropdown::describe(engine::TypeBuilder<Dropdown>& t) {
    t.name("Dropdown")
        .field("options", &Dropdown::options)
        .field("captionText", &Dropdown::captionText)
        .field("interactable", &Dropdown::interactable)
        .field("value", &Dropdown::value_);
}

static const engine::TypeRegistrar<Dropdown> registrar;

}  // namespace engine
