#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// A loaded scene: a name and its root objects.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* createRoot(const std::string& name);
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject* object);
    // Path from a root: "Canvas/Panel/Button" (inactive objects included).
    GameObject* find(const std::string& path) const;
    GameObject* findDeep(const std::string& name, bool includeInactive = true) const;
    bool unloading = false;

  private:
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
