/*
 * Both lookups call describeQueued before they read the shared type table, and names come out
 * sorted because the table is a std::map.
 */
#include "flow/CommandRegistry.h"

namespace flow {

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
