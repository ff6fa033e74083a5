/*
 * Stores named tween arguments in a map whose keys are lower-cased on every write and lookup.
 * Merging skips that step because the other map's keys were folded when they were put.
 */
#include "tween/Args.h"

#include <algorithm>
#include <cctype>

namespace tween {
namespace {
std::string lower(const std::string& s) {
    std::string out = s;
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

void Args::put(const std::string& key, Value value) { values_[lower(key)] = std::move(value); }

Args& Args::remove(const std::string& key) {
    values_.erase(lower(key));
    return *this;
}

bool Args::has(const std::string& key) const { return values_.count(lower(key)) > 0; }

const Args::Value* Args::get(const std::string& key) const {
    auto it = values_.find(lower(key));
    return it == values_.end() ? nullptr : &it->second;
}

std::vector<std::string> Args::keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

Args& Args::merge(const Args& other) {
    for (auto& [k, v] : other.values_) values_[k] = v;
    return *this;
}

}  // namespace tween
