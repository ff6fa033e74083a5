/*
 * Keeps an on/off state and reports its changes. A tap goes through click() to setIsOn(), which
 * stores the state, then runs the calls read from data, then the listeners, so they can already
 * read the new state from isOn().
 */
#include "engine/ui/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    invokePersistentCalls(onValueChangedCalls,
                          "toggle " + (gameObject() ? gameObject()->path() : std::string()));
    for (auto& [id, fn] : std::map<int, std::function<void(bool)>>(listeners_))
        if (listeners_.count(id)) fn(on);
}
Subscription Toggle::addListener(std::function<void(bool)> fn) {
    listeners_[++next_] = std::move(fn);
    return life_.subscription([this, id = next_] { listeners_.erase(id); });
}
bool Toggle::click() {
    // A refused click plays no sound, changes nothing and returns false.
    if (!interactable || !isActiveAndEnabled()) return false;
    if (!Button::clickSound.empty()) Audio::playEffect(Button::clickSound);
    setIsOn(!isOn_);
    return true;
}

void Toggle::describe(engine::TypeBuilder<Toggle>& t) {
    // isOn is bound to the member itself and not to setIsOn(), so a value written through it runs
    // no calls or listeners.
    t.name("Toggle")
        .field("interactable", &Toggle::interactable)
        .field("isOn", &Toggle::isOn_)
        .custom("onValueChanged", [](Toggle* t, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
            return readPersistentCalls(j, t->onValueChangedCalls, ctx, e);
        });
}

static const engine::TypeRegistrar<Toggle> registrar;

}  // namespace engine
