#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The states, layers and triggers an Animator plays, read from content: assets/animators/NAME.json, or a
// source registered by a loaded content bundle.
//
//   {
//     "layers":   [ {"name": "Base Layer", "weight": 1, "defaultState": "Idle"}, {"name": "Mouth", "weight":
//     1} ], "states":   [ {"name": "Idle", "layer": "Base Layer", "length": 2, "loop": true},
//                   {"name": "Talk", "length": 1.5, "next": "Idle"},
//                   {"name": "Mouth Idle", "layer": "Mouth", "loop": true} ],
//     "triggers": [ {"name": "Talk", "to": "Talk", "from": "Idle"}, {"name": "Calm", "to": "Idle"} ]
//   }
//
// "layers" may be left out (one layer "Base Layer" of weight 1); a layer's "weight" defaults to 1 and its
// "defaultState" to its first state. A state belongs to the layer named by "layer" (default: the first);
// "length" is in seconds (default 1, at least 0); a looping state plays again and again; a state that does
// not loop ends after its length and then stays, or moves on to its "next" state of the same layer.
// A trigger moves its target state's layer to "to", from any state or only from "from" (same layer); one
// trigger name may have several entries (several layers or several starting states). State names are
// unique within a layer; a name used in several layers is found in the lowest one.
class AnimatorController {
  public:
    struct Layer {
        std::string name;
        float weight = 1;
        int defaultState = -1;  // index into states(), -1 for a layer without states
    };
    struct State {
        std::string name;
        int layer = 0;
        float length = 1;
        bool loop = false;
        int next = -1;  // state entered when a non-looping state ends, -1 for none
    };
    struct Transition {
        std::string trigger;
        int from = -1;  // -1: from any state of the layer
        int to = 0;
    };

    // Reads the named controller; nullptr with an error naming the file when it is missing or malformed.
    static std::shared_ptr<const AnimatorController> load(const std::string& name);
    // Parses controller text; nullptr with the reason in error. where names the text in that reason.
    static std::shared_ptr<const AnimatorController> parse(const std::string& text, const std::string& where,
                                                           std::string& error);

    // Extra places to find controller text (content bundles), consulted before the built-in folder.
    using Source = std::function<std::optional<std::string>(const std::string& name)>;
    static int addSource(Source source);
    static void removeSource(int id);
    static void clearSources();

    const std::string& name() const { return name_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    // Index of the state, searching the given layer or (layer -1) the lowest layer holding it; -1 if none.
    int findState(const std::string& name, int layer = -1) const;
    int findLayer(const std::string& name) const;
    bool hasTrigger(const std::string& name) const;

  private:
    std::string name_;
    std::vector<Layer> layers_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
};

}  // namespace engine
