/*
 * Holds two callback lists; resetAll runs every reset in the order added, then every reinstall.
 */
#include "engine/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& resets() {
    // Created on first use, because static initializers in other source files may call add before
    // one in this file would have run.
    static std::vector<std::function<void()>> r;
    return r;
}
std::vector<std::function<void()>>& reinstalls() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace
void StaticReset::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }
void StaticReset::addAfterReset(std::function<void()> reinstall) {
    reinstalls().push_back(std::move(reinstall));
}
void StaticReset::resetAll() {
    for (auto& r : resets()) r();
    for (auto& r : reinstalls()) r();
}
}  // namespace engine
