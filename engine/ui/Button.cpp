/*
 * Handles a tap in a fixed order: check that it may act, record time and frame, play the sound,
 * make the scene-bound calls, then call listeners. The recorded time and frame later decide
 * whether the button shows as pressed.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"

namespace engine {

void invokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& where) {
    for (const auto& call : calls) {
        Value result;
        std::string error;
        // A failed call is logged and the remaining ones still run.
        if (!ComponentRegistry::call(call.target, call.type, call.method, call.args, result, error))
            Log::error(where + ": " + error);
    }
}

Subscription Button::addListener(std::function<void()> fn) {
    // Ids only grow, so the map's order is the order of adding.
    listeners_[++next_] = std::move(fn);
    return life_.subscription([this, id = next_] { listeners_.erase(id); });
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    pressedAt_ = Time::timeSinceStart();
    pressedFrame_ = Time::frameCount();
    if (!clickSound.empty()) Audio::playEffect(clickSound);
    invokePersistentCalls(onClick, "button " + gameObject()->path());
    // Iterates over a copy because a listener may add or remove others; one removed meanwhile is
    // skipped, one added waits for the next tap.
    for (auto& [id, fn] : std::map<int, std::function<void()>>(listeners_))
        if (listeners_.count(id)) fn();
    return true;
}

bool Button::showsPressed() const {
    if (pressedAt_ < 0) return false;
    // After a tap in frame 100, frame 101 still shows it even if 0.4 seconds have passed.
    return Time::frameCount() <= pressedFrame_ + 1 || Time::timeSinceStart() - pressedAt_ < pressedFor;
}

void Button::describe(engine::TypeBuilder<Button>& t) {
    t.name("Button")
        .field("interactable", &Button::interactable)
        .custom("onClick", [](Button* b, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
            return readPersistentCalls(j, b->onClick, ctx, e);
        });
}

static const engine::TypeRegistrar<Button> registrar;

}  // namespace engine
