/*
 * Reads JSON values into plain field types, and finds component types by name in the shared table
 * to call their operations on objects. The readers report a mismatch by returning false and leave
 * the error text to their caller. Lookups by name go through find(), and both call() and
 * findLive() use componentOf() to get from an object to the matching component.
 */
#include "engine/ComponentRegistry.h"

#include "engine/Engine.h"

namespace engine {

namespace fieldio {
bool read(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return false;
    auto v = j.get<long long>();
    // The value is read wide first, so that 3000000000 is refused instead of being cut to 32 bits.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
bool read(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
bool read(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool read(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool read(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
bool read(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    // Two numbers are enough: [3, 4] becomes (3, 4, 0).
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
}
bool read(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return parseHtmlColor(j.get<std::string>(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    // Without a fourth number the colour is opaque.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}
}  // namespace fieldio

const ComponentType* ComponentRegistry::find(const std::string& name) {
    // Types register through a queue, so it is worked off before the table is searched; otherwise
    // a linked type could seem unknown.
    TypeRegistry::describeQueued();
    auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    TypeRegistry::describeQueued();
    std::vector<std::string> out;
    for (auto& [k, v] : types()) out.push_back(k);
    return out;
}

static Component* componentOf(GameObject* go, const ComponentType& type) {
    // The exact type name wins. Failing that, a component of a derived class is accepted, so
    // operations registered for a base type also work on its subclasses.
    if (Component* c = go->getComponentByType(type.name)) return c;
    for (auto& c : go->components())
        if (type.isInstance(c.get())) return c.get();
    return nullptr;
}

bool ComponentRegistry::call(GameObject* go, const std::string& typeName, const std::string& op,
                             const std::vector<std::string>& args, Value& result, std::string& error) {
    const ComponentType* type = find(typeName);
    if (!type) return error = "unknown component type " + typeName, false;
    auto it = type->operations.find(op);
    if (it == type->operations.end()) return error = typeName + " has no operation " + op, false;
    if (!go) return error = "no target object", false;
    Component* c = componentOf(go, *type);
    if (!c) return error = "object " + go->path() + " has no " + typeName, false;
    if (!it->second(c, args, result, error)) {
        // The operation's own message is kept and prefixed with the type and operation names.
        error = typeName + "." + op + ": " + error;
        return false;
    }
    return true;
}

Component* ComponentRegistry::findLive(const std::string& typeName) {
    const ComponentType* type = find(typeName);
    if (!type || !Engine::hasCurrent()) return nullptr;
    // Searches depth first, parent before children. An inactive or dying object hides its whole
    // subtree, and the first match ends the search.
    std::function<Component*(GameObject*)> visit = [&](GameObject* o) -> Component* {
        if (!o->activeSelf() || o->pendingDestroy()) return nullptr;
        if (Component* c = componentOf(o, *type)) return c;
        for (auto& ch : o->children())
            if (Component* c = visit(ch.get())) return c;
        return nullptr;
    };
    for (Scene* s : Engine::current().scenes())
        for (auto& root : s->roots())
            if (Component* c = visit(root.get())) return c;
    return nullptr;
}

}  // namespace engine
