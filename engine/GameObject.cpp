/*
 * Keeps the tree of game objects: activity, position and scale derived through the parents, order
 * among siblings, moves between parents, and lookup by name. A parent owns its children and a
 * scene owns its roots, so a move hands the owning pointer from one list to the other. Changes of
 * effective activity, new components and new parents are reported to the current engine if there
 * is one; without it the tree still works, but nothing is notified.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// The engine hears of a change only when the effective state flips. Under an inactive parent,
// setActive(true) just stores the flag, and activeInHierarchy() stays false before and after.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (!Engine::hasCurrent() || was == now) return;
    if (now)
        Engine::current().onActivated(this);
    else
        Engine::current().onDeactivated(this);
}

// Offsets are scaled by the parents but not rotated: a parent at x 10 with scale 2 puts a child
// with local x 3 at 16.
Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    Vec3 pp = parent_->position();
    Vec3 ps = parent_->lossyScale();
    return {pp.x + ps.x * localPosition.x, pp.y + ps.y * localPosition.y, pp.z + ps.z * localPosition.z};
}

void GameObject::setPosition(const Vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 pp = parent_->position();
    Vec3 ps = parent_->lossyScale();
    // An axis with zero parent scale cannot be inverted, so its local value becomes 0. Otherwise
    // world x 16 under that parent at 10 with scale 2 gives back 3.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition = {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)};
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only the root's scene_ counts; setParent clears the field on an object that gains a parent.
    return o->scene_;
}

int GameObject::siblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene() ? &scene()->roots() : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The limit is the size after removal, so the index is the final position: moving A to 2 in A,
    // B, C gives B, C, A, and 9 gives the same.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would create a cycle
    // Read before detaching, so that a null newParent can make the object a root of the scene it
    // was in. Local position and scale are left alone, so the world position may change.
    Scene* oldScene = scene();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else if (scene_) {
        self = scene_->releaseRoot(this);
    }
    if (!self) return;
    if (Engine::hasCurrent()) Engine::current().structureChanged();
    if (newParent) {
        scene_ = nullptr;
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else if (oldScene) {
        oldScene->adoptRoot(std::move(self));
    }
}

// Matches one direct child per path part, inactive ones included. The first child with the name is
// taken without backtracking: if two are called Panel and only the second holds Button,
// "Panel/Button" gives null.
GameObject* GameObject::find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->pendingDestroy_) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Searches depth first, testing a child before its descendants. Without includeInactive, an
// inactive child hides its whole subtree; this object's own state is not checked.
GameObject* GameObject::findDeep(const std::string& name, bool includeInactive) const {
    for (auto& ch : children_) {
        if (ch->pendingDestroy_ || (!includeInactive && !ch->activeSelf_)) continue;
        if (ch->name_ == name) return ch.get();
        if (auto* f = ch->findDeep(name, includeInactive)) return f;
    }
    return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component* GameObject::getComponentByType(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->typeName_ == typeName && !c->destroyed_) return c.get();
    return nullptr;
}

// Owner and type name are set before the engine is told, so its handler sees a complete component.
// An empty typeName keeps the name the component already has.
Component* GameObject::attach(std::unique_ptr<Component> component, const std::string& typeName) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    if (!typeName.empty()) raw->typeName_ = typeName;
    components_.push_back(std::move(component));
    if (Engine::hasCurrent()) Engine::current().onComponentAdded(raw);
    return raw;
}

bool GameObject::survivesSceneLoads() const {
    Scene* s = scene();
    return s && Engine::hasCurrent() && s == &Engine::current().persistentScene();
}

}  // namespace engine
