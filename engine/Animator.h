#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

// Plays the states of an animator controller (content: assets/animators/NAME.json, see
// AnimatorController.h) on its layers: one current state per layer, advanced by the game's scaled time.
// The controller named by the field `controller` is loaded when the component wakes; a missing or
// malformed one is logged and leaves the animator without states.
//
// Content addresses states and triggers by name, and the names are not always ones the controller has:
// an unknown state, trigger or layer is ignored with a debug line. While the animator is not active and
// enabled it ignores every request, like a stopped animator; when it is enabled again after having been
// disabled (or its object shown again after having been hidden) it starts over from the default states,
// default weights and no triggers set.
class Animator : public Component {
  public:
    static void describe(engine::TypeBuilder<Animator>& t);
    std::string controller;  // name of the controller

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Switches to another controller and starts it from its defaults; false when it could not be loaded
    // (the animator then has no states).
    bool setController(const std::string& name);
    // nullptr while no controller is loaded.
    const AnimatorController* controllerData() const { return data_.get(); }

    // Plays the state from its start on whichever layer holds it (the lowest, when several do).
    void play(const std::string& state);
    // Plays the state on the given layer (-1: whichever holds it) from the given point (0 to 1).
    void play(const std::string& state, int layer, float normalizedTime);
    // Sets a trigger: each layer with a matching transition (its "from" state current, or none given) moves
    // to the transition's state and the trigger is used up; otherwise it stays set until a transition
    // takes it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    // Layer weights, 0 to 1 (values outside are clamped); layers by index, the base layer being 0.
    void setLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int layerIndex(const std::string& name) const;

    // The current state of a layer ("" when the layer has none or does not exist).
    std::string currentState(int layer) const;
    // How far the current state is: 0 to 1 through one run (a looping state starts again at 0).
    float normalizedTime(int layer) const;
    // A state that does not loop has played its whole length (and has no next state to move on to).
    bool isStateFinished(int layer) const;
    bool hasState(const std::string& name) const;

  private:
    struct LayerRun {
        int state = -1;
        float time = 0;
        float weight = 1;
    };
    bool load();
    void resetToDefaults();
    void evaluateTriggers();
    bool accepts(const std::string& request) const;
    std::string where() const;

    std::shared_ptr<const AnimatorController> data_;
    std::vector<LayerRun> layers_;
    std::set<std::string> triggers_;
    std::optional<std::string> loadedFor_;  // the controller name data_ was loaded for
    bool awake_ = false;
    bool wasDisabled_ = false;
};

}  // namespace engine
