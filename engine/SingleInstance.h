#pragma once
#include <string>

#include "engine/StaticReset.h"

namespace engine {

class Component;

namespace single_instance {
// Keeps `self`'s object across scene loads (the instance), or destroys it with a logged line (a duplicate).
bool pendingDestroy(Component& self);
void keep(Component& self);
void discard(Component& self, const std::string& what);
}  // namespace single_instance

// The single-instance rule of a long-lived service T (a component deriving from SingleInstance<T>): the
// first copy that wakes becomes instance() and moves to the persistent scene; a copy created later (its
// scene entered again) destroys its own object in awake and does nothing more (isDuplicate()). An
// instance whose object is being destroyed no longer counts: the next copy takes its place. The instance
// is cleared when it is destroyed, and every new engine (a test, a scenario restart) starts without one.
//
//   class ScreenMusic : public engine::Component, public engine::SingleInstance<ScreenMusic> {
//       void awake() override { if (!claimInstance("screen music")) return; ... }
//       void onDestroy() override { if (!releaseInstance()) return; ... }
//   };
template <class T>
class SingleInstance {
  public:
    static T* instance() { return instance_; }

  protected:
    SingleInstance() { registerReset(); }
    ~SingleInstance() {
        if (claimed_ && instance_ == claimed_) instance_ = nullptr;
    }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // For awake(): true when this copy is (now) the instance, whose object survives scene loads; false for
    // a duplicate, whose object is being destroyed. `what` names the service in the log.
    bool claimInstance(const std::string& what) {
        if (instance_ && instance_ != self() && !single_instance::pendingDestroy(*instance_)) {
            duplicate_ = true;
            single_instance::discard(*self(), what);
            return false;
        }
        instance_ = claimed_ = self();
        single_instance::keep(*self());
        return true;
    }
    // For onDestroy(): true when this copy was the instance (it is cleared); false for a duplicate.
    bool releaseInstance() {
        if (instance_ != self()) return false;
        instance_ = nullptr;
        return true;
    }
    bool isDuplicate() const { return duplicate_; }

  private:
    T* self() { return static_cast<T*>(this); }
    static void registerReset() {
        static const bool registered = (StaticReset::add([] { instance_ = nullptr; }), true);
        (void)registered;
    }

    static inline T* instance_ = nullptr;
    T* claimed_ = nullptr;  // this copy, once it became the instance
    bool duplicate_ = false;
};

}  // namespace engine
