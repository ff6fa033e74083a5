/*
 * Shows and hides one sign, on the static calls or on the engine's scene-load events. awake()
 * claims the single instance and subscribes; a load that starts calls display(), a finished Single
 * load only sets a mark, and update() takes the sign down on that mark or after longestShow.
 */
#include "engine/ui/LoadingIndicator.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"

namespace engine {

void LoadingIndicator::show(const std::string& why) {
    if (auto* live = instance()) live->display(why);
}

void LoadingIndicator::hide() {
    if (auto* live = instance()) live->conceal();
}

bool LoadingIndicator::isShowing() { return instance() && instance()->showing_; }

void LoadingIndicator::awake() {
    Engine& engine = Engine::current();
    // A copy that fails to claim the instance leaves before it subscribes or touches the view.
    if (!claimInstance("loading indicator")) return;
    if (view) view->setActive(false);
    startingListener_ = engine.addSceneLoadStartingListener(
        [this](const std::string& scene, Engine::LoadMode) { display("loading " + scene); });
    loadedListener_ = engine.addSceneLoadedListener([this](const std::string&, Engine::LoadMode mode) {
        if (mode == Engine::LoadMode::Single) loaded_ = true;
    });
}

void LoadingIndicator::display(const std::string& why) {
    if (!showing_) Log::info("loading indicator: shown (" + why + ")");
    showing_ = true;
    // Clears the mark of an earlier load, which may have ended while no sign was up; with it left
    // set, the next update() would hide this sign at once.
    loaded_ = false;
    // Each call restarts the time: shown at 5 s and again at 12 s, with longestShow 10, the sign
    // times out after 22 s, not 15.
    shownAt_ = Time::timeSinceStart();
    if (view) view->setActive(true);
}

void LoadingIndicator::conceal() {
    if (!showing_) return;
    showing_ = false;
    loaded_ = false;
    if (view) view->setActive(false);
}

void LoadingIndicator::update() {
    if (!showing_) return;
    // The new screen has had its start and its first update: it answers taps now.
    if (loaded_) {
        conceal();
        return;
    }
    if (Time::timeSinceStart() - shownAt_ > longestShow) {
        Log::warning("loading indicator: nothing came after " + std::to_string(longestShow) + " s; hidden");
        conceal();
    }
}

void LoadingIndicator::onDestroy() { releaseInstance(); }

void LoadingIndicator::describe(TypeBuilder<LoadingIndicator>& t) {
    t.name("LoadingIndicator")
        .field("view", &LoadingIndicator::view)
        .field("longestShow", &LoadingIndicator::longestShow);
}

static const TypeRegistrar<LoadingIndicator> registrar;

}  // namespace engine
