#pragma once
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Engine;
struct FieldContext;
template <class T>
class TypeBuilder;

// Base of every behaviour attached to a scene object. The engine calls the hooks in this order:
// awake (once, when the object is first active; for a loaded scene, every object before any start),
// onEnable, start (once, before the first update), update / fixedUpdate each frame while active and
// enabled, onDisable, onDestroy. onApplicationPause / onApplicationFocus reach every active component.
class Component {
  public:
    // Components describe themselves to the component table (TypeBuilder), reading fields from scene data.
    using DescribedBase = Component;
    using DescribedContext = FieldContext;

    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    const std::string& typeName() const { return typeName_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

    // Routines and timed calls owned by this component's object; they die with it.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    // Calls fn once after delay seconds (scaled time unless unscaled is set); returns an id for cancelInvoke.
    unsigned long invoke(std::function<void()> fn, float delay, bool unscaled = false);
    // Calls fn after firstDelay and then every interval seconds until cancelled.
    unsigned long invokeRepeating(std::function<void()> fn, float firstDelay, float interval,
                                  bool unscaled = false);
    void cancelInvoke(unsigned long id);
    void cancelAllInvokes();

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool destroyed_ = false;
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
};

}  // namespace engine
