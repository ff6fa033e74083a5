#include "flow/CommandRegistry.h"

namespace flow {

void CommandRegistry::inherit(const std::string& derived, const std::string& base) {
    auto& t = types();
    auto b = t.find(base);
    auto d = t.find(derived);
    if (b == t.end() || d == t.end()) return;
    for (auto& [k, v] : b->second.fields) d->second.fields.emplace(k, v);
}

const CommandType* CommandRegistry::find(const std::string& name) {
    engine::TypeRegistry::describeQueued();
    auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::names() {
    engine::TypeRegistry::describeQueued();
    std::vector<std::string> out;
    for (auto& [k, v] : types()) out.push_back(k);
    return out;
}

}  // namespace flow
