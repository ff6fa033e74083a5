#include "flow/CommandRegistry.h"

namespace flow {

std::map<std::string, CommandType>& CommandRegistry::types() {
    static std::map<std::string, CommandType> t;
    return t;
}

void CommandRegistry::inherit(const std::string& derived, const std::string& base) {
    auto& t = types();
    auto b = t.find(base);
    auto d = t.find(derived);
    if (b == t.end() || d == t.end()) return;
    for (auto& [k, v] : b->second.fields) d->second.fields.emplace(k, v);
}

const CommandType* CommandRegistry::find(const std::string& name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : types()) out.push_back(k);
    return out;
}

}  // namespace flow
