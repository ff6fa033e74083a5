#include "engine/Invoker.h"

namespace engine {

std::map<std::string, TextCall>& OperationRegistry::table() {
    static std::map<std::string, TextCall> t;
    return t;
}

const TextCall* OperationRegistry::find(const std::string& qualifiedName) {
    auto it = table().find(qualifiedName);
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> OperationRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

}  // namespace engine
