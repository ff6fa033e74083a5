/*
 * Runs the world of scenes, objects and components. A frame moves time on, then runs fixed steps,
 * pending starts, updates, routines, timers and frame hooks, and finishes with endOfFrame().
 * destroy(), loadScene() and unloadScene() only queue their work for that last step, because the
 * code before it walks lists of raw pointers. Flags on each component make awake and start run
 * once and keep onEnable and onDisable in pairs. One engine exists at a time, and other code
 * reaches it through current().
 */
#include "engine/Engine.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;

std::string dateStamp(int64_t seconds) {
    // The clock counts seconds of the local calendar with no zone, so gmtime_r splits them up
    // without adding an offset. 0 gives "19700101-000000".
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), clock_(config_.clockStart), random_(config_.randomSeed) {
    if (currentEngine) throw std::logic_error("only one engine may run at a time");
    currentEngine = this;
    // Every linked type is described first, so the session values they register are reset too.
    TypeRegistry::describeQueued();
    StaticReset::resetAll();
    Time::reset();
    // Set after the reset, so that the configured step is the one that stands.
    Time::state().fixedDeltaTime = config_.fixedStep;
    NativeAlerts::reset();
    UrlOpener::reset();
    Resources::setAssetsDir(config_.assetsDir);
    if (config_.dataDir.empty()) config_.dataDir = "data";
    // Derived from dataDir, so the default for dataDir has to be filled in first.
    if (config_.tempDir.empty()) config_.tempDir = config_.dataDir + "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    std::filesystem::create_directories(config_.tempDir, ec);
    store_ = PersistentStore::open(config_.dataDir + "/prefs.db", dateStamp(clock_.now()));
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // With all scenes marked, isLive() turns away objects of scenes still waiting their turn, so a
    // hook in one scene cannot enable or disable things in another. unloadNow() clears the mark of
    // the scene it takes down.
    for (auto& s : scenes_) s->unloading = true;
    std::vector<Scene*> all;
    for (auto& s : scenes_) all.push_back(s.get());
    for (Scene* s : all) unloadNow(s);
    // The persistent scene goes last, so hooks of the other scenes can still reach the objects
    // kept there.
    unloadNow(persistent_.get());
    // The list owns the coroutine frames through plain handles, which free nothing by themselves.
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    timers_.clear();
    messenger_.clear();
    // Flushed after the hooks above have run, so values they store are included.
    if (store_) store_->flush();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}
bool Engine::hasCurrent() { return currentEngine != nullptr; }

// ---------------------------------------------------------------- frame loop

void Engine::frame(const FrameInput& input) {
    // Tells dispatch() that a frame is under way and that the end-of-frame work will be done here.
    inFrame_ = true;
    auto& t = Time::state();
    float dt = input.deltaTime < 0 ? 0 : input.deltaTime;
    t.frameCount++;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    clock_.advance(dt);
    backPressed_ = input.backPressed;

    // Scaled time is saved up and spent in whole fixed steps, and the rest carries over. With a
    // step of 0.02, a frame of 0.05 runs two steps and leaves 0.01. The small tolerance keeps
    // rounding from delaying a step that is due.
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    if (t.fixedDeltaTime > 0) {
        // fixedUpdate() sees the fixed step as deltaTime; the frame's own value is put back
        // afterwards for update().
        float frameDelta = t.deltaTime;
        while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < 50) {
            fixedAccumulator_ -= t.fixedDeltaTime;
            ++steps;
            t.deltaTime = t.fixedDeltaTime;
            // A copy is walked because a hook may add or remove components, which makes
            // hookedComponents() rebuild its list. The checks are made per call, since an earlier
            // hook may have disabled or destroyed a later component.
            for (Component* c : std::vector<Component*>(hookedComponents(true)))
                if (c->started_ && c->isActiveAndEnabled() && !c->gameObject()->pendingDestroy())
                    c->fixedUpdate();
            t.deltaTime = frameDelta;
        }
        // After 50 steps the backlog is dropped, so one long stall does not slow the following
        // frames. A 5 second frame at 0.02 would need 250 steps; it runs 50 and forgets the rest.
        if (steps == 50) fixedAccumulator_ = 0;
    }

    runStarts();
    // Taken after the starts, so a component started above is updated in this same frame. One
    // added during an update is not in the copy and waits for the next frame.
    for (Component* c : std::vector<Component*>(hookedComponents(false)))
        if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled() && !c->gameObject()->pendingDestroy())
            c->update();
    runRoutines();
    runTimers();
    // The copy lets hooks add and remove hooks while it is walked; the count check skips one that
    // an earlier hook has just removed.
    for (auto& [id, hook] : std::map<int, std::function<void()>>(frameHooks_))
        if (frameHooks_.count(id)) hook();
    endOfFrame();
    backPressed_ = false;
    inFrame_ = false;
}

// Runs fn with the same guarantees as code inside a frame: objects it destroys and scenes it
// requests are handled after it returns. Only the outermost call does that work, so a nested
// dispatch, or one made during a frame, leaves it to the caller around it.
void Engine::dispatch(const std::function<void()>& fn) {
    bool outer = !inFrame_;
    inFrame_ = true;
    fn();
    if (outer) {
        endOfFrame();
        inFrame_ = false;
    }
}

void Engine::run(float seconds, float step) {
    // The last frame is shortened to fit: run(1, 0.3) makes frames of 0.3, 0.3, 0.3 and 0.1. The
    // tolerance avoids an extra sliver of a frame caused by rounding.
    for (float done = 0; done + 1e-6f < seconds; done += step) frame({std::min(step, seconds - done), false});
}

void Engine::setPaused(bool paused) {
    for (Component* c : liveComponents())
        if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

void Engine::setFocus(bool focused) {
    for (Component* c : liveComponents())
        if (c->isActiveAndEnabled()) c->onApplicationFocus(focused);
}

int Engine::addFrameHook(std::function<void()> hook) {
    frameHooks_[++nextHook_] = std::move(hook);
    return nextHook_;
}
void Engine::removeFrameHook(int id) { frameHooks_.erase(id); }

void Engine::collectComponents(GameObject* o, std::vector<Component*>& out, bool activeOnly) const {
    if (activeOnly && !o->activeSelf_) return;
    for (auto& c : o->components_) out.push_back(c.get());
    for (size_t i = 0; i < o->children_.size(); ++i)
        collectComponents(o->children_[i].get(), out, activeOnly);
}

std::vector<Component*> Engine::liveComponents() const {
    std::vector<Component*> out;
    for (auto& root : persistent_->roots()) collectComponents(root.get(), out, true);
    for (auto& s : scenes_)
        for (auto& root : s->roots()) collectComponents(root.get(), out, true);
    return out;
}

const std::vector<Component*>& Engine::hookedComponents(bool fixed) {
    // The cached lists are rebuilt only after structureChanged() has moved the version on, so code
    // that adds, removes or moves objects must call it. Inactive objects are included, so
    // switching one on or off needs no rebuild; frame() checks activity before each call.
    if (hookedVersion_ != structureVersion_) {
        hookedVersion_ = structureVersion_;
        updateList_.clear();
        fixedList_.clear();
        std::vector<Component*> all;
        for (auto& root : persistent_->roots()) collectComponents(root.get(), all, false);
        for (auto& sc : scenes_)
            for (auto& root : sc->roots()) collectComponents(root.get(), all, false);
        for (Component* c : all) {
            if (c->hasUpdate_) updateList_.push_back(c);
            if (c->hasFixedUpdate_) fixedList_.push_back(c);
        }
    }
    return fixed ? fixedList_ : updateList_;
}

void Engine::runStarts() {
    // A start may create components that need starting too. They go into a new batch and still
    // start in this frame; the limit of 100 rounds ends a chain in which each start creates
    // another.
    for (int guard = 0; !pendingStart_.empty() && guard < 100; ++guard) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            if (c->started_ || c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) continue;  // started when enabled again
            if (c->gameObject()->pendingDestroy()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::deliverEnable(Component* c) {
    // The flag is set before the hook runs, so a hook that toggles its own object or component
    // cannot receive the same enable twice.
    if (c->enableDelivered_ || !c->enabled_ || c->destroyed_ || !c->gameObject()->activeInHierarchy()) return;
    c->enableDelivered_ = true;
    c->onEnable();
    // A component switched off and on before its start can be queued twice; runStarts() skips it
    // the second time because started_ is set.
    if (!c->started_) pendingStart_.push_back(c);
}

void Engine::deliverDisable(Component* c) {
    // Only an enable that was delivered is answered with a disable, so a component that was never
    // enabled gets no onDisable().
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->onDisable();
}

void Engine::awakeAndEnableTree(GameObject* o) {
    if (!o->activeInHierarchy() || o->pendingDestroy_) return;
    // Index loops, because awake and onEnable may add components or children and so move the
    // vectors' storage. A component added by a hook is handled by onComponentAdded() and then met
    // again here, where its flags prevent a second awake.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        // The hook may have switched its own object off. The rest of the tree is then left for the
        // next activation, which continues with what has not been awoken yet.
        if (!o->activeInHierarchy()) return;
        deliverEnable(c);
        if (!o->activeInHierarchy()) return;
    }
    for (size_t i = 0; i < o->children_.size(); ++i) awakeAndEnableTree(o->children_[i].get());
}

static bool isLive(GameObject* o) {
    Scene* s = o->scene();
    return s && !s->unloading && Engine::hasCurrent();
}

void Engine::onActivated(GameObject* object) {
    if (!isLive(object)) return;
    awakeAndEnableTree(object);
}

void Engine::onDeactivated(GameObject* object) {
    if (!isLive(object)) return;
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        for (size_t i = 0; i < o->components_.size(); ++i) deliverDisable(o->components_[i].get());
        stopRoutines(o);
        // A child that is inactive by itself got its disable when it was switched off, so its
        // branch is skipped. Routines of the visited objects end here, while timers stay
        // scheduled.
        for (size_t i = 0; i < o->children_.size(); ++i)
            if (o->children_[i]->activeSelf_) visit(o->children_[i].get());
    };
    visit(object);
}

void Engine::onComponentAdded(Component* c) {
    structureChanged();
    GameObject* o = c->gameObject();
    // On an inactive object nothing runs yet; awakeAndEnableTree() delivers awake and onEnable
    // when the object is activated.
    if (!isLive(o) || !o->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    deliverEnable(c);
}

void Engine::onComponentEnabledChanged(Component* c) {
    GameObject* o = c->gameObject();
    if (!o || !isLive(o)) return;
    if (c->enabled_) {
        // Before awake the flag change is enough, since awakeAndEnableTree() delivers the enable
        // right after awake.
        if (c->awoken_) deliverEnable(c);
    } else {
        deliverDisable(c);
    }
}

// ---------------------------------------------------------------- objects

std::vector<GameObject*> Engine::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // An inactive or dying object hides its children as well.
        if (!o.activeSelf() || o.pendingDestroy()) return;
        if (o.tag == tag) out.push_back(&o);
        for (auto& ch : o.children()) visit(*ch);
    };
    for (Scene* s : scenes()) {
        if (s->unloading) continue;
        for (auto& root : s->roots()) visit(*root);
    }
    return out;
}

GameObject* Engine::find(const std::string& path, bool includeInactive) const {
    auto check = [&](GameObject* o) -> GameObject* {
        if (!o) return nullptr;
        if (!includeInactive && !o->activeInHierarchy()) return nullptr;
        return o;
    };
    for (auto& s : scenes_)
        if (auto* o = check(s->find(path))) return o;
    if (auto* o = check(persistent_->find(path))) return o;
    // Only a bare name, without a slash, is also searched for at any depth. This comes after the
    // direct lookup in every scene, so a direct match in the persistent scene wins over a nested
    // one in a loaded scene.
    if (path.find('/') == std::string::npos) {
        for (auto& s : scenes_)
            if (auto* o = check(s->findDeep(path, includeInactive))) return o;
        if (auto* o = check(persistent_->findDeep(path, includeInactive))) return o;
    }
    return nullptr;
}

GameObject* Engine::createObject(const std::string& name, GameObject* parent, Scene* scene) {
    structureChanged();
    if (parent) {
        auto obj = std::make_unique<GameObject>(name);
        GameObject* raw = obj.get();
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        return raw;
    }
    // A parent, when given, takes precedence over the scene. Without either, the object becomes a
    // root of the active scene, or of the persistent one when no scene is active.
    Scene* target = scene ? scene : (active_ ? active_ : persistent_.get());
    return target->createRoot(name);
}

GameObject* Engine::clone(const GameObject& original, GameObject* parent) {
    std::string error;
    // Without a new parent the copy is placed beside the original, under the same parent and in
    // the same scene.
    GameObject* copy = SceneLoader::cloneObject(original, parent ? parent : original.parent(),
                                                parent ? nullptr : original.scene(), error);
    if (!copy) {
        Log::error("clone of " + original.path() + " failed: " + error);
        return nullptr;
    }
    structureChanged();
    // The hooks run only now, when the whole copy exists. An inactive copy gets them on its first
    // activation.
    if (copy->activeInHierarchy()) onActivated(copy);
    return copy;
}

void Engine::destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->pendingDestroy_ = true;
        for (auto& ch : o->children_) mark(ch.get());
    };
    // The whole subtree is marked at once, so updates and searches by tag skip it from now on, but
    // the memory stays until endOfFrame(). Only the top object is queued, as its children are
    // freed with it.
    mark(object);
    pendingDestroy_.push_back(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    pendingComponentDestroy_.push_back(component);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    while (object->parent_) object = object->parent_;
    // Scenes own roots only, so the climb above ends at the root and the whole tree moves, not
    // just the object passed in. Ownership goes from the old scene to the persistent one.
    Scene* s = object->scene_;
    if (!s || s == persistent_.get()) return;
    auto owned = s->releaseRoot(object);
    if (owned) persistent_->adoptRoot(std::move(owned));
    structureChanged();
}

void Engine::killOwned(GameObject* o) {
    stopRoutines(o);
    cancelTimers(o);
}

void Engine::destroyTree(GameObject* o) {
    // The object's components are disabled first, then the children are torn down completely, and
    // only then does its own onDestroy() run. Components that never awoke get no onDestroy().
    // Nothing is freed here; the callers do that.
    for (size_t i = 0; i < o->components_.size(); ++i) deliverDisable(o->components_[i].get());
    for (size_t i = 0; i < o->children_.size(); ++i) destroyTree(o->children_[i].get());
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->awoken_ && !c->destroyed_) c->onDestroy();
        c->destroyed_ = true;
    }
    killOwned(o);
}

void Engine::destroyNow(GameObject* object) {
    structureChanged();
    destroyTree(object);
    // The addresses are collected while the tree still exists, and after its hooks have run, so
    // that anything those hooks queued is dropped too. The queues would otherwise keep pointers to
    // freed objects.
    std::set<const void*> gone;
    std::function<void(GameObject*)> gather = [&](GameObject* o) {
        gone.insert(o);
        for (auto& c : o->components_) gone.insert(c.get());
        for (auto& ch : o->children_) gather(ch.get());
    };
    gather(object);
    std::erase_if(pendingDestroy_, [&](GameObject* o) { return gone.count(o) > 0; });
    std::erase_if(pendingStart_, [&](Component* c) { return gone.count(c) > 0; });
    std::erase_if(pendingComponentDestroy_, [&](Component* c) { return gone.count(c) > 0; });
    if (object->parent_) {
        auto& list = object->parent_->children_;
        std::erase_if(list, [object](auto& p) { return p.get() == object; });
    } else if (object->scene_) {
        // The tree is freed when this pointer leaves its scope.
        auto owned = object->scene_->releaseRoot(object);
    }
}

void Engine::endOfFrame() {
    // onDestroy() and onDisable() may destroy further things, so both queues are worked off until
    // they are empty, for at most 100 rounds.
    for (int guard = 0; guard < 100 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
         ++guard) {
        while (!pendingComponentDestroy_.empty()) {
            Component* c = pendingComponentDestroy_.front();
            // Removed from the queue before the hooks run, because they may append to the same
            // vector.
            pendingComponentDestroy_.erase(pendingComponentDestroy_.begin());
            deliverDisable(c);
            if (c->awoken_ && !c->destroyed_) c->onDestroy();
            c->destroyed_ = true;
            // A component destroyed before its start may still be waiting there, and the pointer
            // is about to become invalid.
            std::erase(pendingStart_, c);
            structureChanged();
            auto& list = c->gameObject()->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        while (!pendingDestroy_.empty()) {
            GameObject* o = pendingDestroy_.front();
            pendingDestroy_.erase(pendingDestroy_.begin());
            destroyNow(o);
        }
    }
    // Requests are taken out first, so a load asked for while the new scenes awake waits for the
    // next endOfFrame(). Those taken are carried out in the order they were made.
    auto requests = std::move(loadRequests_);
    loadRequests_.clear();
    // A new screen is coming: whoever shows that it loads does so now, and the picture is put on the
    // screen before the load takes its time.
    auto screen = std::find_if(requests.begin(), requests.end(),
                               [](const LoadRequest& r) { return !r.unload && r.mode == LoadMode::Single; });
    if (screen != requests.end() && !loadStarting_.empty()) {
        for (auto& [id, l] : std::map<int, SceneListener>(loadStarting_)) l(screen->name, screen->mode);
        presentNow();
    }
    for (auto& r : requests) {
        if (r.unload) {
            for (auto& s : scenes_)
                if (s->name() == r.name) {
                    unloadNow(s.get());
                    // unloadNow() erases the scene from the list being walked, so the loop has to
                    // end here. With two scenes of one name, the earlier one goes.
                    break;
                }
        } else {
            buildScene(r.name, r.mode);
        }
    }
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(const std::string& name, LoadMode mode) {
    Log::info("load scene " + name + (mode == LoadMode::Additive ? " (additive)" : ""));
    loadRequests_.push_back({name, mode, false});
}

void Engine::unloadScene(const std::string& name) {
    // The mode has no effect on an unload; the last value tells the two kinds of request apart.
    loadRequests_.push_back({name, LoadMode::Additive, true});
}

// Skips the queue. In Single mode the loaded scenes are freed before this returns, so the caller
// must not go on using pointers into them.
bool Engine::loadSceneNow(const std::string& name, LoadMode mode) { return buildScene(name, mode); }

bool Engine::isSceneLoaded(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return true;
    return false;
}

bool Engine::isLoadPending(const std::string& name) const {
    for (auto& r : loadRequests_)
        if (!r.unload && r.name == name) return true;
    return false;
}

bool Engine::hasPendingLoads() const { return !loadRequests_.empty(); }

Scene* Engine::activeScene() const { return active_; }
std::string Engine::activeSceneName() const { return active_ ? active_->name() : ""; }

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

int Engine::addSceneSource(SceneSource source) {
    sceneSources_[++nextListener_] = std::move(source);
    return nextListener_;
}
void Engine::removeSceneSource(int id) { sceneSources_.erase(id); }

bool Engine::sceneExists(const std::string& name) const {
    // Asks the sources before the file system, in the same order as buildScene().
    for (auto& [id, src] : sceneSources_)
        if (src(name)) return true;
    return std::filesystem::exists(std::filesystem::path(config_.assetsDir) / "scenes" / (name + ".json"));
}

Subscription Engine::addSceneLoadedListener(SceneListener listener) {
    sceneLoaded_[++nextListener_] = std::move(listener);
    // The id is captured by value, because nextListener_ moves on with the next registration.
    return life_.subscription([this, id = nextListener_] { removeSceneListener(id); });
}
Subscription Engine::addActiveSceneChangedListener(ActiveSceneListener listener) {
    activeChanged_[++nextListener_] = std::move(listener);
    return life_.subscription([this, id = nextListener_] { removeSceneListener(id); });
}
void Engine::removeSceneListener(int id) {
    // Listeners of all three kinds draw their ids from one counter, so an id is found in at most
    // one of these maps and the other two calls do nothing.
    sceneLoaded_.erase(id);
    activeChanged_.erase(id);
    loadStarting_.erase(id);
}
Subscription Engine::addSceneLoadStartingListener(SceneListener listener) {
    loadStarting_[++nextListener_] = std::move(listener);
    return life_.subscription([this, id = nextListener_] { removeSceneListener(id); });
}
void Engine::presentNow() {
    if (presentHook_) presentHook_();
}

bool Engine::buildScene(const std::string& name, LoadMode mode) {
    std::optional<std::string> text;
    std::string file = name;
    // The first source that returns text wins; the scene file is read only when none does.
    for (auto& [id, src] : sceneSources_)
        if ((text = src(name))) break;
    if (!text) {
        auto path = std::filesystem::path(config_.assetsDir) / "scenes" / (name + ".json");
        file = path.string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::error("scene " + name + " not found (" + file + ")");
            return false;
        }
        std::ostringstream os;
        os << in.rdbuf();
        text = os.str();
    }
    std::string error;
    std::unique_ptr<Scene> scene = SceneLoader::build(name, *text, file, error);
    // The new scene is built completely before an old one is unloaded, so a load that fails here
    // leaves the current scenes as they were.
    if (!scene) {
        Log::error(error);
        return false;
    }
    // Read before the unloading below, which clears the active scene.
    std::string previous = activeSceneName();
    if (mode == LoadMode::Single) {
        // Pointers are copied first, since unloadNow() erases from scenes_.
        std::vector<Scene*> old;
        for (auto& s : scenes_) old.push_back(s.get());
        for (Scene* s : old) unloadNow(s);
    }
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    structureChanged();
    // Roots may move themselves to the persistent scene in awake (single-instance services): walk a copy.
    std::vector<GameObject*> roots;
    for (auto& r : raw->roots()) roots.push_back(r.get());
    for (GameObject* r : roots) awakeAndEnableTree(r);
    // Listeners are called after awake and onEnable of the new objects, while their start() waits
    // for the next runStarts().
    for (auto& [id, l] : std::map<int, SceneListener>(sceneLoaded_)) l(name, mode);
    // An additive scene becomes the active one only when there is no other.
    if (mode == LoadMode::Single || !active_) {
        active_ = raw;
        for (auto& [id, l] : std::map<int, ActiveSceneListener>(activeChanged_)) l(previous, name);
    }
    return true;
}

void Engine::unloadNow(Scene* scene) {
    structureChanged();
    scene->unloading = false;  // lifecycle hooks still run while the scene goes away
    std::vector<GameObject*> roots;
    for (auto& r : scene->roots()) roots.push_back(r.get());
    for (GameObject* r : roots) destroyTree(r);
    // As in destroyNow(), the queues must lose their pointers into the scene before it is freed.
    std::set<const void*> gone;
    std::function<void(GameObject*)> gather = [&](GameObject* o) {
        gone.insert(o);
        for (auto& c : o->components_) gone.insert(c.get());
        for (auto& ch : o->children_) gather(ch.get());
    };
    for (GameObject* r : roots) gather(r);
    std::erase_if(pendingDestroy_, [&](GameObject* o) { return gone.count(o) > 0; });
    std::erase_if(pendingStart_, [&](Component* c) { return gone.count(c) > 0; });
    std::erase_if(pendingComponentDestroy_, [&](Component* c) { return gone.count(c) > 0; });
    // The persistent scene is emptied but stays in place, since it is not part of scenes_.
    if (scene == persistent_.get()) {
        while (!scene->roots().empty()) scene->releaseRoot(scene->roots().front().get());
        return;
    }
    if (active_ == scene) active_ = nullptr;
    std::erase_if(scenes_, [scene](auto& s) { return s.get() == scene; });
    // The longest loaded of the remaining scenes takes over.
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

// ---------------------------------------------------------------- routines and timers

void Engine::startRoutine(GameObject* owner, Routine routine) {
    // From here the handle is owned by this function, so each way out has to destroy it or put it
    // in the list.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (owner && (owner->pendingDestroy_ || !owner->activeInHierarchy())) {
        Log::warning("routine not started: its object " + owner->path() + " is inactive");
        h.destroy();
        return;
    }
    // Entered before its first step, so that stopping its owner during that step stops it too.
    routines_.push_back({owner, h, Time::frameCount(), false});
    // The first step runs at once, up to the routine's first wait, before the caller continues.
    resumeRoutine(routines_.size() - 1);
}

void Engine::resumeRoutine(size_t index) {
    // The index is used instead of a reference because the routine may start others while it runs,
    // which can move the list.
    Routine::Handle h = routines_[index].handle;
    h.resume();
    // Routines started meanwhile were appended; the entry keeps its index but may have moved.
    RoutineEntry& self = routines_[index];
    if (h.done()) {
        self.dead = true;
        return;
    }
    // Keeps runRoutines() from resuming it again in this frame.
    self.suspendedFrame = Time::frameCount();
    Routine::Handle child = std::exchange(h.promise().pendingChild, {});
    if (!child) return;
    if (self.dead) {
        child.destroy();  // the parent was stopped before it could wait: the child never runs
        return;
    }
    // The nested routine gets the same owner, so stopping that owner's routines ends both, and it
    // too runs to its first wait right here.
    startRoutine(self.owner, Routine(child));
}

size_t Engine::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.dead; }));
}

void Engine::stopRoutines(GameObject* owner) {
    for (auto& r : routines_)
        if (r.owner == owner && !r.dead) {
            r.handle.promise().state->cancelled = true;
            r.dead = true;  // its frame is destroyed by runRoutines, never while it runs
        }
}

void Engine::runRoutines() {
    long frame = Time::frameCount();
    // A parent waiting for a nested routine resumes in the frame the nested one finishes: passes repeat
    // while something resumed, and each routine resumes at most once per frame.
    for (int pass = 0; pass < 16; ++pass) {
        bool resumed = false;
        // The size is read again on each turn, so routines started during the pass are seen, but
        // their suspendedFrame holds them back until the next frame. If a parent stands before its
        // child in the list and the child finishes in pass 0, the parent is resumed in pass 1.
        for (size_t i = 0; i < routines_.size(); ++i) {
            const RoutineEntry& entry = routines_[i];
            if (entry.dead || entry.suspendedFrame >= frame) continue;
            auto& state = *entry.handle.promise().state;
            if (state.ready && !state.ready()) continue;
            // Cleared before resuming, so that the old condition does not apply to the routine's
            // next wait.
            state.ready = nullptr;
            resumed = true;
            resumeRoutine(i);
        }
        if (!resumed) break;
    }
    // Frames are destroyed only here, after the passes, when none of these routines is in the
    // middle of a step.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.dead) return false;
        r.handle.destroy();
        return true;
    });
}

unsigned long Engine::schedule(GameObject* owner, std::function<void()> fn, float delay, float interval,
                               bool unscaled) {
    // The due time is measured on the clock the timer will be compared with, so an unscaled timer
    // ignores timeScale. A negative delay counts as zero, and even then the call comes from
    // runTimers(), not from here.
    double now = unscaled ? Time::state().unscaledTime : Time::state().time;
    timers_.push_back(
        {++nextTimer_, owner, std::move(fn), now + std::max(0.0f, delay), interval, unscaled, false});
    return nextTimer_;
}

void Engine::cancelTimer(unsigned long id) {
    // Only marked; runTimers() does the erasing, so a callback can cancel timers without shifting
    // the indices in use there.
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void Engine::cancelTimers(GameObject* owner) {
    for (auto& t : timers_)
        if (t.owner == owner) t.cancelled = true;
}

void Engine::runTimers() {
    // The count is fixed beforehand, so a timer scheduled by a callback waits for the next frame
    // even with zero delay.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (timers_[i].cancelled) continue;
        double now = timers_[i].unscaled ? Time::state().unscaledTime : Time::state().time;
        if (timers_[i].due > now + 1e-9) continue;
        // Copied, because the callback may schedule timers and move the list while it runs.
        auto fn = timers_[i].fn;
        if (timers_[i].interval > 0) {
            // The next call is counted from the previous due time, so small delays do not add up.
            // Calls missed by more than an interval are skipped: with interval 1, due 10 and now
            // 13.5, 11 is already past and the next is 14.5.
            timers_[i].due += timers_[i].interval;
            if (timers_[i].due <= now) timers_[i].due = now + timers_[i].interval;
        } else {
            // A single call is marked as finished before it runs and erased below.
            timers_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
