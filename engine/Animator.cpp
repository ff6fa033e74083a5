/*
 * Runs one current state per layer of a shared, read-only controller. load() fetches the data and
 * resetToDefaults() builds layers_ from it; play(), update() and evaluateTriggers() then change a
 * layer's state index and elapsed time. layers_ stays empty while data_ is null, so a range check
 * against layerCount() also covers every later use of data_. Requests go through accepts(), while
 * the getters also answer when the animator is disabled.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"

namespace engine {

std::string Animator::where() const {
    return "animator " + (gameObject() ? gameObject()->path() : std::string("(detached)"));
}

bool Animator::load() {
    data_.reset();
    if (!controller.empty())
        data_ = AnimatorController::load(controller);
    else
        Log::info(where() + ": no controller set");
    // Set even when loading failed, so awake() does not try the same name again. A controller
    // chosen by setController() before awake() is likewise not loaded twice.
    loadedFor_ = controller;
    resetToDefaults();
    return data_ != nullptr;
}

void Animator::awake() {
    awake_ = true;
    if (!loadedFor_ || *loadedFor_ != controller) load();
}

bool Animator::setController(const std::string& name) {
    controller = name;
    return load();
}

void Animator::onEnable() {
    // The first enable skips this, which keeps what awake() has just set up.
    if (wasDisabled_) resetToDefaults();
    wasDisabled_ = false;
}

void Animator::onDisable() { wasDisabled_ = true; }

void Animator::resetToDefaults() {
    layers_.clear();
    triggers_.clear();
    if (!data_) return;
    for (const auto& layer : data_->layers()) layers_.push_back({layer.defaultState, 0, layer.weight});
}

void Animator::update() {
    if (!data_) return;
    const auto& states = data_->states();
    float dt = Time::deltaTime();
    for (LayerRun& run : layers_) {
        if (run.state < 0) continue;
        // A looping state's time just keeps growing; normalizedTime() folds it back into one run.
        run.time += dt;
        // A state that ends moves on to its next one, carrying the time left over.
        for (int guard = 0; guard < 64; ++guard) {
            // The limit of 64 moves per frame ends a ring of "next" states of length 0, which
            // would otherwise spin here forever.
            const auto& s = states[run.state];
            if (s.loop || s.next < 0 || run.time < s.length) break;
            // With length 1.5, time 1.4 and a frame of 0.3, the next state starts at 0.2.
            run.time -= s.length;
            run.state = s.next;
        }
    }
    // Runs after the states have advanced, so a trigger waiting for its "from" state fires in the
    // same frame that state is entered.
    evaluateTriggers();
}

bool Animator::accepts(const std::string& request) const {
    if (isActiveAndEnabled() && awake_) return true;
    Log::info(where() + ": not playing, " + request + " ignored");
    return false;
}

void Animator::play(const std::string& state) { play(state, -1, 0); }

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    if (!accepts("state \"" + state + "\"")) return;
    int index = data_ ? data_->findState(state, layer) : -1;
    if (index < 0) {
        Log::info(where() + ": no state \"" + state + "\"" +
                  (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    const auto& s = data_->states()[index];
    // std::clamp would let NaN through, so a non-finite point becomes the start. Point 0.5 of a 2
    // second state gives 1 second.
    float point = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    // Uses the layer of the state found, since the layer argument may be -1.
    layers_[s.layer].state = index;
    layers_[s.layer].time = point * s.length;
}

void Animator::setTrigger(const std::string& name) {
    if (!accepts("trigger \"" + name + "\"")) return;
    if (!data_ || !data_->hasTrigger(name)) {
        Log::info(where() + ": no trigger \"" + name + "\"");
        return;
    }
    triggers_.insert(name);
    // Evaluated at once, so currentState() already shows the move when this call returns.
    evaluateTriggers();
}

void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::evaluateTriggers() {
    if (!data_ || triggers_.empty()) return;
    const auto& states = data_->states();
    // Loops over a copy because used triggers are erased from the set meanwhile. Triggers run in
    // name order, and one may bring about the "from" state of a later one.
    for (const std::string& name : std::set<std::string>(triggers_)) {
        std::vector<bool> moved(layers_.size(), false);
        bool used = false;
        for (const auto& t : data_->transitions()) {
            if (t.trigger != name) continue;
            int layer = states[t.to].layer;
            // One move per layer and trigger: with entries A to B and B to C under the same name,
            // a layer in A stops at B. The first matching entry wins.
            if (moved[layer]) continue;
            if (t.from >= 0 && layers_[layer].state != t.from) continue;
            layers_[layer].state = t.to;
            layers_[layer].time = 0;
            moved[layer] = true;
            used = true;
        }
        // Erased after all transitions were tried, so one trigger can move several layers.
        if (used) triggers_.erase(name);
    }
}

void Animator::setLayerWeight(int layer, float weight) {
    if (!accepts("layer weight")) return;
    if (layer < 0 || layer >= layerCount()) {
        Log::info(where() + ": no layer " + std::to_string(layer));
        return;
    }
    if (std::isnan(weight)) {
        Log::info(where() + ": layer weight is not a number");
        return;
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

int Animator::layerIndex(const std::string& name) const { return data_ ? data_->findLayer(name) : -1; }

std::string Animator::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return "";
    return data_->states()[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return 0;
    const auto& s = data_->states()[layers_[layer].state];
    float t = layers_[layer].time;
    // Avoids dividing by a zero length: a looping state reads as 0, any other as complete.
    if (s.length <= 0) return s.loop ? 0.0f : 1.0f;
    // A 2 second loop at time 5 has 1 second of its current run behind it and returns 0.5.
    if (s.loop) return std::fmod(t, s.length) / s.length;
    return std::min(t / s.length, 1.0f);
}

bool Animator::isStateFinished(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return false;
    const auto& s = data_->states()[layers_[layer].state];
    return !s.loop && layers_[layer].time >= s.length;
}

bool Animator::hasState(const std::string& name) const { return data_ && data_->findState(name) >= 0; }

void registerAnimatorComponents() {
    StaticReset::add([] { AnimatorController::clearSources(); });
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.name("Animator")
        .field("controller", &Animator::controller)
        .op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play))
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger)
        .op("SetLayerWeight", &Animator::setLayerWeight)
        .op("CurrentState", &Animator::currentState)
        .op("LayerWeight", &Animator::layerWeight);
}

static const TypeRegistrar<Animator> registrar;

}  // namespace engine
