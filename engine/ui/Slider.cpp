/*
 * Keeps a number within its range and tells listeners when it changes; the value is stored before
 * they run.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace engine {

void Slider::setValue(float v) {
    // std::clamp needs the lower bound first, so the two ends are ordered here and minValue may be
    // the larger one.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = static_cast<float>(static_cast<int>(v + 0.5f));
    if (v == value_) return;
    value_ = v;
    for (auto& [id, fn] : std::map<int, std::function<void(float)>>(listeners_))
        if (listeners_.count(id)) fn(v);
}
float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}
Subscription Slider::addListener(std::function<void(float)> fn) {
    listeners_[++next_] = std::move(fn);
    // The id is copied into the callback because next_ moves on with the next listener.
    return life_.subscription([this, id = next_] { listeners_.erase(id); });
}

void Slider::describe(engine::TypeBuilder<Slider>& t) {
    t.name("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value_);
}

static const engine::TypeRegistrar<Slider> registrar;

}  // namespace engine
