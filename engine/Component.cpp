/*
 * Hands a component's routines, timed calls and enable changes to the running engine, which files
 * them under the owning object and not under the component.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no engine running only the flag changes and no hook is called.
    if (Engine::hasCurrent()) Engine::current().onComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) {
    Engine::current().startRoutine(gameObject_, std::move(routine));
}
// Also stops routines that other components of the same object started.
void Component::stopAllRoutines() { Engine::current().stopRoutines(gameObject_); }

unsigned long Component::invoke(std::function<void()> fn, float delay, bool unscaled) {
    // The interval of -1 makes this a single call, since the engine repeats a timer only when its
    // interval is above zero.
    return Engine::current().schedule(gameObject_, std::move(fn), delay, -1, unscaled);
}

unsigned long Component::invokeRepeating(std::function<void()> fn, float firstDelay, float interval,
                                         bool unscaled) {
    return Engine::current().schedule(gameObject_, std::move(fn), firstDelay, interval, unscaled);
}

void Component::cancelInvoke(unsigned long id) { Engine::current().cancelTimer(id); }
void Component::cancelAllInvokes() { Engine::current().cancelTimers(gameObject_); }

}  // namespace engine
