/*
 * Runs the tweens of one object, frame by frame. Each update passes the entries through step,
 * which counts down the delay, lets begin capture the start values, advances the clock, has apply
 * write the eased value and calls complete when a cycle or leg ends. Callbacks can re-enter this
 * component in the middle of a pass, so entries are ended by setting their over flag, and prune
 * erases them only while updating_ is false.
 */
#include "tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace tween {
namespace {

float lerp(float a, float b, float p) {
    // The ends are returned exactly because the formula can round: from 1e8 to 1 in float, b - a
    // rounds to -1e8 and p = 1 would give 0.
    if (p == 0) return a;
    if (p == 1) return b;
    return a + (b - a) * p;
}

void callOperation(engine::GameObject* target, const std::string& op, const std::vector<std::string>& params,
                   const std::string& where) {
    bool found = false;
    // Indexing with a fresh size check each round keeps the loop valid if an operation adds
    // components and the list reallocates.
    for (size_t i = 0; i < target->components().size(); ++i) {
        engine::Component* c = target->components()[i].get();
        if (c->typeName().empty()) continue;
        const engine::ComponentType* type = engine::ComponentRegistry::find(c->typeName());
        if (!type || !type->operations.count(op)) continue;
        // Set before the call, so an operation that fails logs its own error and not the "no
        // component" one as well.
        found = true;
        engine::Value result;
        std::string error;
        if (!engine::ComponentRegistry::call(target, c->typeName(), op, params, result, error))
            engine::Log::error(where + ": oncomplete " + op + ": " + error);
        if (target->pendingDestroy()) break;
    }
    if (!found)
        engine::Log::error(where + ": no component of " + target->path() + " has the operation \"" + op +
                           "\"");
}

}  // namespace

bool Tweener::Guard::allows() const {
    // Without a guard object the callback may always run. Otherwise the token is tested first,
    // since the raw pointer must not be dereferenced once it has expired.
    if (!object) return true;
    return !alive.expired() && !object->pendingDestroy();
}

Tweener* Tweener::of(engine::GameObject* object) {
    if (!object || object->pendingDestroy()) return nullptr;
    if (auto* t = object->getComponent<Tweener>()) return t;
    return object->addComponent<Tweener>();
}

void Tweener::add(Spec spec) {
    auto r = std::make_unique<Running>();
    r->delayLeft = spec.delay;
    r->spec = std::move(spec);
    // An entry added during a pass is not in that pass's batch, so it first advances in the next
    // update. Holding entries by unique_ptr keeps their addresses stable when this vector grows.
    tweens_.push_back(std::move(r));
}

void Tweener::prune() {
    // During a pass this does nothing, because the batch in update still holds raw pointers to the
    // entries.
    if (!updating_) std::erase_if(tweens_, [](const auto& r) { return r->over; });
}

int Tweener::stop() {
    int n = 0;
    for (auto& r : tweens_)
        if (!r->over) {
            r->over = true;
            ++n;
        }
    prune();
    return n;
}

int Tweener::stop(const std::string& name) {
    int n = 0;
    for (auto& r : tweens_)
        if (!r->over && r->spec.name == name) {
            r->over = true;
            ++n;
        }
    prune();
    return n;
}

int Tweener::count() const {
    // Entries that are over can stay in the list until the pass ends, so the list's size would
    // count too many.
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& r) { return !r->over; }));
}

int Tweener::count(const std::string& name) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](const auto& r) { return !r->over && r->spec.name == name; }));
}

void Tweener::update() {
    updating_ = true;
    std::vector<Running*> batch;
    for (auto& r : tweens_) batch.push_back(r.get());
    for (Running* r : batch) {
        // A callback may have destroyed, hidden or disabled the object: the rest waits (or dies with it).
        if (gameObject()->pendingDestroy() || !isActiveAndEnabled()) break;
        if (!r->over) step(*r);
    }
    updating_ = false;
    prune();
}

// Runs once the delay has passed, so the start values are those of that moment. Only started
// tweens of the same kind are replaced: one still waiting for its delay survives, and move and
// moveAnchored do not end each other.
bool Tweener::begin(Running& r) {
    engine::GameObject* go = gameObject();
    switch (r.spec.kind) {
        case Kind::move:
            r.from = r.spec.isLocal ? go->localPosition : go->position();
            break;
        case Kind::moveAnchored: {
            auto* rect = go->getComponent<engine::RectTransform>();
            if (!rect) {
                engine::Log::error(r.spec.where + ": the object has no RectTransform to move");
                r.over = true;
                return false;
            }
            r.from = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
            break;
        }
        case Kind::scale:
            r.from = go->localScale;
            break;
        case Kind::value:
            break;
    }
    // A new move replaces a running move of the object, a new scale a running scale.
    if (r.spec.kind != Kind::value)
        for (auto& other : tweens_)
            if (other.get() != &r && !other->over && other->started && other->spec.kind == r.spec.kind)
                other->over = true;
    r.started = true;
    return true;
}

void Tweener::step(Running& r) {
    float dt = r.spec.ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!r.started) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0) return;
        // The part of the frame beyond the delay counts as running time: with 0.01 s left and a
        // 0.03 s frame, the tween starts 0.02 s in.
        dt = -r.delayLeft;
        if (!begin(r)) return;
    }
    const float total = r.spec.time;
    r.elapsed += dt;
    // A time of 0 skips this branch, which also avoids dividing by zero, and goes straight to the
    // end handling.
    if (total > 0 && r.elapsed < total) {
        apply(r, r.elapsed / total);
        return;
    }
    switch (r.spec.loop) {
        case LoopType::none:
            apply(r, 1);
            // Marked before complete runs, so an oncomplete callback no longer finds this tween in
            // count or stop.
            r.over = true;
            break;
        case LoopType::loop:
            // The overshoot carries into the next cycle: with a time of 1, an elapsed 2.3 becomes
            // about 0.3, and complete still runs just once.
            r.elapsed = total > 0 ? std::fmod(r.elapsed, total) : 0;
            apply(r, total > 0 ? r.elapsed / total : 1);
            break;
        case LoopType::pingPong:
            r.elapsed = total > 0 ? std::fmod(r.elapsed, total) : 0;
            // Flipped before apply, so the overshoot already moves the other way: 1.1 s into a 1 s
            // leg leaves 0.1, which is eased at 0.9.
            r.backwards = !r.backwards;
            apply(r, total > 0 ? r.elapsed / total : 1);
            break;
    }
    complete(r);
}

void Tweener::apply(Running& r, float legFraction) {
    float p = Ease::evaluate(r.spec.ease, r.backwards ? 1 - legFraction : legFraction);
    engine::GameObject* go = gameObject();
    // Blending starts from the current value, so an axis the tween does not write keeps whatever
    // other code gave it meanwhile.
    auto blend = [&](engine::Vec3 current) {
        float* c[3] = {&current.x, &current.y, &current.z};
        const float from[3] = {r.from.x, r.from.y, r.from.z};
        const float to[3] = {r.spec.to.x, r.spec.to.y, r.spec.to.z};
        for (int i = 0; i < 3; ++i)
            if (r.spec.axes[i]) *c[i] = lerp(from[i], to[i], p);
        return current;
    };
    switch (r.spec.kind) {
        case Kind::move:
            if (r.spec.isLocal)
                go->localPosition = blend(go->localPosition);
            else
                go->setPosition(blend(go->position()));
            break;
        case Kind::moveAnchored:
            if (auto* rect = go->getComponent<engine::RectTransform>()) {
                engine::Vec3 v = blend({rect->anchoredPosition.x, rect->anchoredPosition.y, 0});
                rect->anchoredPosition = {v.x, v.y};
            }
            break;
        case Kind::scale:
            go->localScale = blend(go->localScale);
            break;
        case Kind::value:
            // Entries stay in place until the pass is over, so a callback may stop or add tweens.
            if (r.spec.onUpdate && r.spec.updateGuard.allows())
                r.spec.onUpdate(lerp(r.spec.fromValue, r.spec.toValue, p));
            break;
    }
}

void Tweener::complete(Running& r) {
    // The onUpdate call in apply may have destroyed the object just before this.
    if (gameObject()->pendingDestroy()) return;
    if (r.spec.onComplete && r.spec.completeGuard.allows()) r.spec.onComplete();
    // An operation needs an object to be called on, so unlike onComplete it does not run without a
    // guard object. The guard is asked again because onComplete may have destroyed that object.
    if (!r.spec.completeOperation.empty() && r.spec.completeGuard.object && r.spec.completeGuard.allows())
        callOperation(r.spec.completeGuard.object, r.spec.completeOperation, r.spec.completeParams,
                      r.spec.where);
}

}  // namespace tween
