/*
 * Keeps operations by name and looks them up; TypeRegistry::describeQueued() runs before each
 * lookup or listing, so anything it registers is included.
 */
#include "engine/Invoker.h"

#include "engine/TypeRegistry.h"

namespace engine {

std::map<std::string, TextCall>& OperationRegistry::table() {
    // Built on first use, so registrations during static initialisation find it ready.
    static std::map<std::string, TextCall> t;
    return t;
}

const TextCall* OperationRegistry::find(const std::string& qualifiedName) {
    TypeRegistry::describeQueued();
    auto it = table().find(qualifiedName);
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> OperationRegistry::names() {
    TypeRegistry::describeQueued();
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

}  // namespace engine
