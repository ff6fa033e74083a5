/*
 * Owns the root objects of a scene and searches them by path or by name. Roots are visited in the
 * order they were added, and those waiting to be destroyed are skipped.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

GameObject* Scene::createRoot(const std::string& name) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    adoptRoot(std::move(obj));
    return raw;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

GameObject* Scene::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != first || root->pendingDestroy()) continue;
        if (slash == std::string::npos) return root.get();
        // Root names may repeat: for "A/B", a first root A without a B does not end the search,
        // and the next A is tried.
        if (auto* f = root->find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

GameObject* Scene::findDeep(const std::string& name, bool includeInactive) const {
    for (auto& root : roots_) {
        // Skipping an inactive root skips its whole subtree too.
        if (root->pendingDestroy() || (!includeInactive && !root->activeSelf())) continue;
        if (root->name() == name) return root.get();
        if (auto* f = root->findDeep(name, includeInactive)) return f;
    }
    return nullptr;
}

}  // namespace engine
