/*
 * Gathers problems, answers variable lookups and postpones object lookups while a flowchart is
 * read. Readers queue a path with deferObject, and resolveDeferred later finds the object and
 * hands it to the stored callback. Each queued entry keeps its own where, so late problems still
 * point to the place of the path.
 */
#include "flow/LoadContext.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/Flowchart.h"

namespace flow {

void LoadContext::problem(const std::string& text) {
    problems.push_back(file + ": " + (where.empty() ? "" : where + ": ") + text);
}

const Variable* LoadContext::variable(const std::string& name) const {
    return flowchart ? flowchart->variable(name) : nullptr;
}

bool LoadContext::checkVariable(const std::string& name, VariableType type, std::string& error) const {
    const Variable* v = variable(name);
    if (!v) return error = "refers to an unknown variable \"" + name + "\"", false;
    if (v->type != type)
        return error = "variable \"" + name + "\" is a " + Variable::typeName(v->type) + ", a " +
                       Variable::typeName(type) + " is needed",
               false;
    return true;
}

void LoadContext::checkTextVariables(const std::string& text) {
    size_t i = 0;
    // For "{$a} {$b" this checks a and then stops, as the second reference is never closed.
    while ((i = text.find("{$", i)) != std::string::npos) {
        size_t close = text.find('}', i + 2);
        if (close == std::string::npos) break;
        std::string name = text.substr(i + 2, close - i - 2);
        if (!variable(name)) problem("text refers to an unknown variable {$" + name + "}");
        i = close + 1;
    }
}

void LoadContext::deferObject(const std::string& path,
                              std::function<bool(engine::GameObject*, std::string&)> assign) {
    // Recorded separately from the queue, so the list of paths is complete even when validating,
    // where nothing is looked up.
    references.push_back({where, path});
    deferred_.push_back({where, path, std::move(assign)});
}

void LoadContext::resolveDeferred() {
    // The queue is emptied first, so it ends up empty on the validating return too, and a callback
    // that defers again cannot disturb the loop.
    auto list = std::move(deferred_);
    deferred_.clear();
    if (validating) return;
    std::string saved = where;
    for (auto& d : list) {
        where = d.where;
        std::string error;
        engine::GameObject* go = resolveObject(d.path, error);
        if (!go) {
            problem(error);
            continue;
        }
        if (!d.assign(go, error)) problem(error);
    }
    where = saved;
}

// The flowchart's own scene is searched first, so its object wins over one elsewhere with the same
// path.
engine::GameObject* LoadContext::resolveObject(const std::string& path, std::string& error) const {
    if (path.empty()) return error = "empty object path", nullptr;
    engine::GameObject* own = flowchart ? flowchart->gameObject() : nullptr;
    if (own && own->scene())
        if (engine::GameObject* go = own->scene()->find(path)) return go;
    if (engine::Engine::hasCurrent())
        if (engine::GameObject* go = engine::Engine::current().find(path, true)) return go;
    error = "reference to a missing object path \"" + path + "\"";
    return nullptr;
}

}  // namespace flow
