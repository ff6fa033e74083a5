/*
 * Turns controller JSON into tables in which states and layers refer to each other by index, so
 * the names are resolved once, at load. load() checks the name, asks the registered sources and
 * then the assets folder for the text, and hands it to parse(). parse() fills a new object in
 * passes, because each pass looks up names the earlier ones stored. The first problem is thrown as
 * Bad, becomes the error text and is logged by load(); the caller gets nullptr, not a partial
 * controller.
 */
#include "engine/AnimatorController.h"
#include "engine/JsonReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Sources by id. The map's order is the order of registration, and next is not reset when the list
// is cleared, so an old id cannot remove a newer source.
struct Sources {
    std::map<int, AnimatorController::Source> list;
    int next = 0;
};
// A local static is built on first use, so a source can be added during static initialization.
Sources& sources() {
    static Sources s;
    return s;
}

// The name becomes part of a file path: a leading '/' would replace the assets folder and ".."
// could climb out of it. A '/' further in is allowed, so controllers may sit in subfolders.
bool safeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name[0] != '/' &&
           name.find('\\') == std::string::npos;
}

using json = nlohmann::json;

// Throws the message of the first problem found; parse() turns it into the error text.
struct Bad {
    std::string message;
};

// Without this a misspelt optional key would quietly fall back to its default. The object check
// also has to precede the key lookups the callers make.
void onlyKeys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
    if (!j.is_object()) throw Bad{where + " must be an object"};
    for (auto& [key, value] : j.items())
        if (!allowed.count(key)) throw Bad{where + ": unknown key \"" + key + "\""};
}

// An optional string that is absent and one that is empty both come back as "", which callers
// treat as not given. "Required" asks for the key to be present, not for a non-empty text.
std::string readString(const json& j, const char* key, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) throw Bad{where + ": \"" + key + "\" is missing"};
        return "";
    }
    if (!j[key].is_string()) throw Bad{where + ": \"" + key + "\" must be a string"};
    return j[key].get<std::string>();
}

// The fallback stands in for an absent key; a key that is present with null is an error.
float readNumber(const json& j, const char* key, const std::string& where, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw Bad{where + ": \"" + key + "\" must be a number"};
    double v = j[key].get<double>();
    if (!std::isfinite(v)) throw Bad{where + ": \"" + key + "\" must be a finite number"};
    return static_cast<float>(v);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::parse(const std::string& text,
                                                                    const std::string& where,
                                                                    std::string& error) {
    std::string parseError;
    json doc = JsonReader::parse(text, parseError);
    if (doc.is_discarded()) {
        error = "animator controller " + where + ": not valid JSON: " + parseError;
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    try {
        onlyKeys(doc, {"layers", "states", "triggers"}, "the document");
        // Layers.
        if (doc.contains("layers")) {
            if (!doc["layers"].is_array() || doc["layers"].empty())
                throw Bad{"\"layers\" must be a non-empty array"};
            for (size_t i = 0; i < doc["layers"].size(); ++i) {
                const json& lj = doc["layers"][i];
                std::string at = "layers[" + std::to_string(i) + "]";
                onlyKeys(lj, {"name", "weight", "defaultState"}, at);
                Layer layer;
                layer.name = readString(lj, "name", at, true);
                layer.weight = readNumber(lj, "weight", at, 1);
                if (layer.weight < 0 || layer.weight > 1)
                    throw Bad{at + ": \"weight\" must be between 0 and 1"};
                // Checked before the push, so the search covers the earlier layers and not this
                // one. findLayer() can then rely on unique names.
                if (c->findLayer(layer.name) >= 0)
                    throw Bad{at + ": a second layer named \"" + layer.name + "\""};
                c->layers_.push_back(layer);
            }
        } else {
            c->layers_.push_back({"Base Layer", 1, -1});
        }
        // States.
        std::vector<std::string> nextNames;
        if (doc.contains("states")) {
            if (!doc["states"].is_array()) throw Bad{"\"states\" must be an array"};
            for (size_t i = 0; i < doc["states"].size(); ++i) {
                const json& sj = doc["states"][i];
                std::string at = "states[" + std::to_string(i) + "]";
                onlyKeys(sj, {"name", "layer", "length", "loop", "next"}, at);
                State state;
                state.name = readString(sj, "name", at, true);
                at += " (\"" + state.name + "\")";
                std::string layerName = readString(sj, "layer", at, false);
                if (!layerName.empty()) {
                    state.layer = c->findLayer(layerName);
                    if (state.layer < 0) throw Bad{at + ": no layer named \"" + layerName + "\""};
                }
                state.length = readNumber(sj, "length", at, 1);
                if (state.length < 0) throw Bad{at + ": \"length\" must not be negative"};
                if (sj.contains("loop")) {
                    if (!sj["loop"].is_boolean()) throw Bad{at + ": \"loop\" must be true or false"};
                    state.loop = sj["loop"].get<bool>();
                }
                // Searches this state's layer alone, since other layers may use the same name.
                if (c->findState(state.name, state.layer) >= 0)
                    throw Bad{at + ": a second state of that name in layer \"" +
                              c->layers_[state.layer].name + "\""};
                // Kept as text for now, because "next" may name a state further down the list. One
                // entry is pushed per state, even an empty one, so both vectors share their index.
                nextNames.push_back(readString(sj, "next", at, false));
                c->states_.push_back(state);
            }
        }
        for (size_t i = 0; i < c->states_.size(); ++i) {
            if (nextNames[i].empty()) continue;
            State& s = c->states_[i];
            std::string at = "states[" + std::to_string(i) + "] (\"" + s.name + "\")";
            // Looked up within the state's own layer, as Animator::update() changes the state
            // index without changing layer. A looping state may have a "next", but update() does
            // not follow it.
            s.next = c->findState(nextNames[i], s.layer);
            if (s.next < 0)
                throw Bad{at + ": \"next\" names \"" + nextNames[i] +
                          "\", which is not a state of its layer"};
        }
        // Default states: named, or the first state of the layer.
        if (doc.contains("layers"))
            for (size_t i = 0; i < c->layers_.size(); ++i) {
                // Read from the document again, because a default state can be resolved only once
                // the states exist.
                std::string wanted =
                    readString(doc["layers"][i], "defaultState", "layers[" + std::to_string(i) + "]", false);
                if (wanted.empty()) continue;
                c->layers_[i].defaultState = c->findState(wanted, static_cast<int>(i));
                if (c->layers_[i].defaultState < 0)
                    throw Bad{"layers[" + std::to_string(i) + "]: \"defaultState\" names \"" + wanted +
                              "\", which is not a state of that layer"};
            }
        // Layers still without a default take their first state in file order. If Idle, Talk and
        // Mouth Idle are states 0, 1 and 2 and only the last is in the layer Mouth, that layer
        // gets 2. A layer without states keeps -1, which Animator::update() skips.
        for (size_t i = 0; i < c->states_.size(); ++i) {
            Layer& layer = c->layers_[c->states_[i].layer];
            if (layer.defaultState < 0) layer.defaultState = static_cast<int>(i);
        }
        // Triggers.
        if (doc.contains("triggers")) {
            if (!doc["triggers"].is_array()) throw Bad{"\"triggers\" must be an array"};
            for (size_t i = 0; i < doc["triggers"].size(); ++i) {
                const json& tj = doc["triggers"][i];
                std::string at = "triggers[" + std::to_string(i) + "]";
                onlyKeys(tj, {"name", "to", "from"}, at);
                Transition t;
                t.trigger = readString(tj, "name", at, true);
                at += " (\"" + t.trigger + "\")";
                std::string to = readString(tj, "to", at, true);
                // No layer is given, so a name used in several layers means the lowest of them.
                // That layer is the one the trigger moves, and "from" must belong to it too.
                t.to = c->findState(to);
                if (t.to < 0) throw Bad{at + ": \"to\" names \"" + to + "\", which is not a state"};
                std::string from = readString(tj, "from", at, false);
                if (!from.empty()) {
                    int layer = c->states_[t.to].layer;
                    t.from = c->findState(from, layer);
                    if (t.from < 0)
                        throw Bad{at + ": \"from\" names \"" + from + "\", which is not a state of layer \"" +
                                  c->layers_[layer].name + "\""};
                }
                // File order matters: Animator takes the first matching entry for each layer.
                c->transitions_.push_back(t);
            }
        }
    } catch (const Bad& bad) {
        error = "animator controller " + where + ": " + bad.message;
        return nullptr;
    } catch (const json::exception& e) {
        error = "animator controller " + where + ": " + e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& name) {
    if (!safeName(name)) {
        Log::error("animator controller \"" + name + "\": not a valid controller name");
        return nullptr;
    }
    std::optional<std::string> text;
    std::string where;
    // Iterates over a copy, so a source may add or remove sources while it is being asked. The
    // first to return text wins, and if that text is malformed the load fails without trying the
    // file.
    for (auto& [id, source] : std::map<int, Source>(sources().list))
        if ((text = source(name))) {
            where = name + " (content bundle)";
            break;
        }
    if (!text) {
        auto path = std::filesystem::path(Resources::assetsDir()) / "animators" / (name + ".json");
        where = path.string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::error("animator controller " + where + ": file not found");
            return nullptr;
        }
        std::ostringstream os;
        os << in.rdbuf();
        text = os.str();
    }
    std::string error;
    auto parsed = parse(*text, where, error);
    if (!parsed) {
        Log::error(error);
        return nullptr;
    }
    // parse() returns a pointer to const and leaves the name empty, so the name is set on a copy.
    auto named = std::make_shared<AnimatorController>(*parsed);
    named->name_ = name;
    return named;
}

// Ids start at 1 and are what removeSource() expects; removing an unknown id does nothing.
int AnimatorController::addSource(Source source) {
    sources().list[++sources().next] = std::move(source);
    return sources().next;
}
void AnimatorController::removeSource(int id) { sources().list.erase(id); }
void AnimatorController::clearSources() { sources().list.clear(); }

// States are stored in file order, not by layer, so a search without a layer must scan them all.
// If a name is state 0 in layer 1 and state 3 in layer 0, the result is 3.
int AnimatorController::findState(const std::string& name, int layer) const {
    int found = -1;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name != name) continue;
        if (layer >= 0 && states_[i].layer != layer) continue;
        if (found < 0 || states_[i].layer < states_[found].layer) found = static_cast<int>(i);
    }
    return found;
}

int AnimatorController::findLayer(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::hasTrigger(const std::string& name) const {
    for (const auto& t : transitions_)
        if (t.trigger == name) return true;
    return false;
}

}  // namespace engine
