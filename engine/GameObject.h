#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

// A node of the scene graph: a name, an active flag, a local transform, ordered children and components.
class GameObject {
  public:
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // A label that groups objects for Engine::findGameObjectsWithTag ("Untagged" by default).
    std::string tag = "Untagged";

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Local transform. Euler angles are stored exactly as written, so 0 and 180 compare exactly.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles;
    Vec3 position() const;  // world position: parents' positions and scales applied (no rotation)
    void setPosition(const Vec3& world);
    Vec3 lossyScale() const;

    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(childCount()) - 1); }
    // Moves this object under newParent (nullptr: a root of its scene).
    void setParent(GameObject* newParent);

    // Finds a descendant by a path of names separated by '/', inactive ones included.
    GameObject* find(const std::string& path) const;
    // Finds the first descendant with this name, depth first.
    GameObject* findDeep(const std::string& name, bool includeInactive = true) const;
    std::string path() const;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    Component* getComponentByType(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->hasUpdate_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        raw->hasFixedUpdate_ = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        attach(std::move(owned), "");
        return raw;
    }
    // Used by the scene loader, which knows the registered type name.
    Component* attach(std::unique_ptr<Component> component, const std::string& typeName);

    bool pendingDestroy() const { return pendingDestroy_; }
    bool survivesSceneLoads() const;

  private:
    friend class Engine;
    friend class SceneLoader;
    friend class Scene;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

  public:
    // The data this object was built from (kept for clones); opaque to game code.
    std::shared_ptr<const void> sourceData;
};

}  // namespace engine
