#pragma once
#include <functional>
#include <string>
#include <vector>

#include "flow/Variable.h"

namespace engine {
class GameObject;
}

namespace flow {

class Flowchart;

// What reading a flowchart file needs while it fills command fields: the flowchart (its variables and
// blocks), where in the file the reader is (for messages), the problems found so far and the scene
// references to resolve once every command exists. When validating, no scene is at hand: references are
// only checked for their form and images only for their existence.
class LoadContext {
  public:
    Flowchart* flowchart = nullptr;
    std::string file;
    bool validating = false;
    // Location of what is being read, e.g. block "Start", command 3 (Say), field "character".
    std::string where;
    std::vector<std::string> problems;
    // Every object path the file refers to, with where it is named (also when validating, so that a
    // content check can look the paths up in the scene that will hold the flowchart).
    struct ObjectReference {
        std::string where;
        std::string path;
    };
    std::vector<ObjectReference> references;

    void problem(const std::string& text);
    // The flowchart's variable of that name, or nullptr.
    const Variable* variable(const std::string& name) const;
    // Checks that a variable exists and has the type; reports the problem otherwise.
    bool checkVariable(const std::string& name, VariableType type, std::string& error) const;
    // Reports every {$name} in text that names no variable of the flowchart.
    void checkTextVariables(const std::string& text);
    // Queues the resolution of an object path; assign receives the object (only called when found).
    void deferObject(const std::string& path, std::function<bool(engine::GameObject*, std::string&)> assign);
    // Resolves the queued references (not when validating) and reports the failures.
    void resolveDeferred();
    // Finds an object by path: in the flowchart's own scene first, then in every loaded scene.
    engine::GameObject* resolveObject(const std::string& path, std::string& error) const;

  private:
    struct Deferred {
        std::string where;
        std::string path;
        std::function<bool(engine::GameObject*, std::string&)> assign;
    };
    std::vector<Deferred> deferred_;
};

}  // namespace flow
