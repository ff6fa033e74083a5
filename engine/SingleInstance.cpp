/*
 * Does the engine work behind the SingleInstance template, so that Component needs only a forward
 * declaration there.
 */
#include "engine/SingleInstance.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine::single_instance {

// A component without an object also counts as going away, which lets another copy claim the
// instance.
bool pendingDestroy(Component& self) { return !self.gameObject() || self.gameObject()->pendingDestroy(); }

void keep(Component& self) { Engine::current().dontDestroyOnLoad(self.gameObject()); }

void discard(Component& self, const std::string& what) {
    Log::info(what + ": another copy is already running; removing " + self.gameObject()->path());
    Engine::current().destroy(self.gameObject());
}

}  // namespace engine::single_instance
