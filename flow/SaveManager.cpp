/*
 * Records save points as the story passes them and brings the story back to one, across a scene
 * change. Loading is spread over frames: load() only notes a request in action_, and update()
 * carries it out. The chosen point then waits in pendingRestore_ until its scene has loaded, when
 * onSceneLoaded() restores the variables and hands the point to resumePoint_ for the next update()
 * to resume the block. If the requested load or the resume fails, the start block runs instead.
 */
#include "flow/SaveManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/Flowchart.h"
#include "flow/commands/SavePoint.h"

namespace flow {
namespace {
SaveManager*& liveInstance() {
    static SaveManager* manager = nullptr;
    return manager;
}
SaveManager::LoadDecision& loadDecision() {
    static SaveManager::LoadDecision decision;
    return decision;
}

Flowchart* flowchartAt(const std::string& scene, const std::string& path, bool activeOnly) {
    if (!engine::Engine::hasCurrent()) return nullptr;
    for (engine::Scene* s : engine::Engine::current().scenes()) {
        // An empty scene name matches every loaded scene; restoreVariables() relies on this, as
        // saved variables carry only the flowchart's path.
        if (s->name() != scene && !scene.empty()) continue;
        engine::GameObject* go = s->find(path);
        if (!go || go->pendingDestroy() || (activeOnly && !go->activeInHierarchy())) continue;
        if (auto* f = go->getComponent<Flowchart>()) return f;
    }
    return nullptr;
}

// The save point command with that key in the flowchart: its block and index.
bool findSavePoint(Flowchart* f, const std::string& key, Block*& block, int& index) {
    // The first match in block and command order wins; block and index are written only when there
    // is one.
    for (auto& b : f->blocks())
        for (auto& c : b->commands())
            if (auto* sp = dynamic_cast<SavePoint*>(c.get()); sp && sp->key() == key) {
                block = b.get();
                index = c->commandIndex();
                return true;
            }
    return false;
}
}  // namespace

SaveManager& SaveManager::instance() {
    if (SaveManager* m = current()) return *m;
    auto& eng = engine::Engine::current();
    engine::GameObject* go = eng.createObject("SaveManager", nullptr, &eng.persistentScene());
    SaveManager* m = go->addComponent<SaveManager>();
    // Makes the new manager the live one whether or not awake() has run by now, so a second call
    // cannot create another.
    liveInstance() = m;
    return *m;
}

SaveManager* SaveManager::current() {
    SaveManager* m = liveInstance();
    // A manager whose object is being destroyed counts as absent.
    if (m && m->gameObject() && !m->gameObject()->pendingDestroy()) return m;
    return nullptr;
}

void SaveManager::setLoadDecision(LoadDecision decision) { loadDecision() = std::move(decision); }

void SaveManager::resetStatics() { liveInstance() = nullptr; }

void SaveManager::awake() {
    // instance() may already have registered this very object, hence the comparison with this. A
    // duplicate returns before it subscribes to scene loads, so it never schedules an action.
    if (SaveManager* other = current(); other && other != this) {
        engine::Log::warning("a second SaveManager on " + gameObject()->path() +
                             " is removed; the first one stays");
        duplicate_ = true;
        engine::Engine::current().destroy(gameObject());
        return;
    }
    liveInstance() = this;
    engine::Engine::current().dontDestroyOnLoad(gameObject());
    sceneListener_ = engine::Engine::current().addSceneLoadedListener(
        [this](const std::string& scene, engine::Engine::LoadMode mode) {
            onSceneLoaded(scene, static_cast<int>(mode));
        });
}

void SaveManager::onDestroy() {
    // A removed duplicate also comes through here and must not unregister the manager that stays.
    if (liveInstance() == this) liveInstance() = nullptr;
}

void SaveManager::onSceneLoaded(const std::string& scene, int mode) {
    // An additive scene joins the running story, so it neither restarts it nor completes a
    // restore.
    if (mode == static_cast<int>(engine::Engine::LoadMode::Additive)) return;
    if (pendingRestore_ && pendingRestore_->scene == scene) {
        // The scene of a loaded save point: its variables now, the story on the next frame.
        restoreVariables(*pendingRestore_);
        resumePoint_ = std::move(pendingRestore_);
        // Moving out of an optional leaves it engaged; without the reset isLoadPending() would go
        // on returning true.
        pendingRestore_.reset();
        action_ = Action::Resume;
        return;
    }
    if (action_ == Action::Load) return;  // a load asked for while the scene was built goes ahead
    action_ = Action::StartBlock;
}

void SaveManager::update() {
    if (duplicate_) return;
    Action action = action_;
    // Cleared before the action runs, because the action may request the next one, as when a
    // started block calls load(); clearing afterwards would lose that request.
    action_ = Action::None;
    switch (action) {
        case Action::None:
            return;
        case Action::StartBlock:
            executeStartBlock();
            return;
        case Action::Load: {
            // A copy, since the load decision may itself call load() and overwrite loadKey_ while
            // the key is still in use.
            std::string key = loadKey_;
            if (loadDecision() && loadDecision()(key)) return;
            if (!loadSavedGame(key)) executeStartBlock();
            return;
        }
        case Action::Resume: {
            auto point = std::move(resumePoint_);
            resumePoint_.reset();
            if (!point || !resume(*point)) executeStartBlock();
            return;
        }
    }
}

void SaveManager::addSavePoint(const SavePoint& point) {
    SavePointData data;
    data.key = point.key();
    data.description = point.description;
    Flowchart* fc = point.flowchart();
    engine::GameObject* go = fc ? fc->gameObject() : nullptr;
    auto& eng = engine::Engine::current();
    engine::Scene* scene = go ? go->scene() : nullptr;
    // The persistent scene is not one to load again later, so a flowchart living there is saved
    // under the active scene's name.
    data.scene = scene && scene != &eng.persistentScene() ? scene->name() : eng.activeSceneName();
    data.flowchart = go ? go->path() : "";
    data.block = point.parentBlock() ? point.parentBlock()->blockName() : "";
    data.commandIndex = point.commandIndex();
    for (Flowchart* f : Flowchart::findAll(true)) {
        if (!f->isLoaded()) continue;
        FlowchartVariables fv;
        fv.flowchart = f->gameObject()->path();
        // Must agree with SavePointData::fromJson, which applies the same test: one variable of
        // another type would make the whole history unreadable.
        for (auto& v : f->variables())
            if (Variable::isSaved(v.type)) fv.variables.push_back(v);
        data.variables.push_back(std::move(fv));
    }
    engine::Log::info("save point \"" + data.key + "\" reached in " + data.scene + " (" + data.flowchart +
                      ", block \"" + data.block + "\", command " + std::to_string(data.commandIndex) + ")");
    // Copied because data is moved into the history before the listeners are told.
    std::string key = data.key, description = data.description;
    history_.add(std::move(data));
    // Runs over a copy of the map so that a listener may subscribe or unsubscribe during the call;
    // the count check skips one that an earlier listener has just removed.
    for (auto& [id, fn] : std::map<int, SavePointAdded>(listeners_))
        if (listeners_.count(id)) fn(key, description);
}

bool SaveManager::save(const std::string& key) {
    if (!engine::Engine::hasCurrent()) return false;
    engine::Engine::current().store().setString(key, history_.toJson());
    return true;
}

void SaveManager::load(const std::string& key) {
    // Replaces whatever action was waiting, and of two calls before the next update only the
    // second key is loaded.
    action_ = Action::Load;
    loadKey_ = key;
}

// Covers both stages of a load: the request waiting for update(), and the chosen point waiting for
// its scene.
bool SaveManager::isLoadPending() const { return action_ == Action::Load || pendingRestore_.has_value(); }

void SaveManager::deleteSaveData(const std::string& key) { engine::Engine::current().store().deleteKey(key); }

bool SaveManager::hasSaveData(const std::string& key) const {
    return engine::Engine::current().store().hasKey(key);
}

void SaveManager::rewind() {
    if (history_.numSavePoints() == 0) return;
    // With three points the third is set aside and the second loaded; with a single point that
    // point is loaded again.
    if (history_.numSavePoints() > 1) history_.rewind();
    loadLatestSavePoint();
}

void SaveManager::fastForward() {
    if (history_.numRewoundSavePoints() == 0) return;
    history_.fastForward();
    loadLatestSavePoint();
}

void SaveManager::clearHistory() { history_.clear(); }

bool SaveManager::loadLatestSavePoint() {
    const SavePointData* latest = history_.latest();
    if (!latest) {
        engine::Log::warning("save manager: no save point to load");
        return false;
    }
    auto& eng = engine::Engine::current();
    // Checked before pendingRestore_ is set, so no point is left waiting for a scene that cannot
    // come.
    if (!eng.sceneExists(latest->scene)) {
        engine::Log::error("save manager: the scene \"" + latest->scene + "\" of save point \"" +
                           latest->key + "\" does not exist");
        return false;
    }
    // Set before loadScene(), so the point is in place whenever the scene listener runs. It is a
    // copy, as the history may change in the meantime.
    pendingRestore_ = *latest;
    eng.loadScene(latest->scene);
    return true;
}

bool SaveManager::loadSavedGame(const std::string& key) {
    auto& store = engine::Engine::current().store();
    if (!store.hasKey(key)) {
        engine::Log::info("save manager: no saved game under \"" + key + "\"");
        return false;
    }
    // Read into a separate object, so a damaged save leaves the current history as it is.
    SaveHistory loaded;
    std::string error;
    if (!SaveHistory::fromJson(store.getString(key), loaded, error)) {
        engine::Log::error("save manager: the saved game under \"" + key +
                           "\" is damaged or not this game's (" + error +
                           "); it is ignored and the scene starts from its start");
        return false;
    }
    history_ = std::move(loaded);
    history_.clearRewound();
    if (history_.numSavePoints() == 0) {
        engine::Log::info("save manager: the saved game under \"" + key + "\" holds no save point");
        return false;
    }
    return loadLatestSavePoint();
}

void SaveManager::restoreVariables(const SavePointData& point) {
    for (auto& fv : point.variables) {
        Flowchart* f = flowchartAt("", fv.flowchart, false);
        if (!f) continue;  // the content changed since the save
        for (auto& v : fv.variables) {
            Variable* target = f->variable(v.name);
            // A variable that was removed or changed its type since the save is skipped, and the
            // flowchart keeps its own value.
            if (target && target->type == v.type) target->value = v.value;
        }
    }
}

bool SaveManager::resume(const SavePointData& point) {
    Block* block = nullptr;
    int index = -1;
    Flowchart* f = flowchartAt(point.scene, point.flowchart, true);
    if (f) {
        Block* b = f->findBlock(point.block);
        auto* sp = b ? dynamic_cast<SavePoint*>(b->command(point.commandIndex)) : nullptr;
        // The stored position counts only if the save point there still has the key. If a command
        // was inserted ahead of a save point stored at index 4, the key search finds it at 5 and
        // the story goes on at 6.
        if (sp && sp->key() == point.key) {
            block = b;
            index = point.commandIndex;
        } else if (!findSavePoint(f, point.key, block, index)) {
            block = nullptr;
        }
    }
    // Last resort: the save point may have moved to another flowchart, so the others are searched
    // for its key.
    if (!block)
        for (Flowchart* other : Flowchart::findAll(false))
            if (findSavePoint(other, point.key, block, index)) break;
    if (!block) {
        engine::Log::error("save manager: save point \"" + point.key + "\" not found in scene " +
                           point.scene + "; the scene starts from its start");
        return false;
    }
    engine::Log::info("save manager: resuming after save point \"" + point.key + "\"");
    // Starts one past the save point so that it is not run a second time; executeStartBlock() by
    // contrast begins with the save point itself.
    return block->execute(index + 1);
}

bool SaveManager::executeStartBlock() {
    for (Flowchart* f : Flowchart::findAll(false))
        for (auto& b : f->blocks())
            for (auto& c : b->commands())
                if (auto* sp = dynamic_cast<SavePoint*>(c.get()); sp && sp->isStartPoint)
                    return b->execute(c->commandIndex());
    return false;
}

engine::Subscription SaveManager::addSavePointAddedListener(SavePointAdded listener) {
    // Ids only count up, so a subscription that ends removes exactly its own listener.
    listeners_[++nextListener_] = std::move(listener);
    return life_.subscription([this, id = nextListener_] { listeners_.erase(id); });
}

void SaveManager::describe(engine::TypeBuilder<SaveManager>& t) {
    t.name("SaveManager")
        .resetWith(&resetStatics)
        .op("save", &SaveManager::save)
        .op("load", &SaveManager::load)
        .op("deleteSaveData", &SaveManager::deleteSaveData)
        .op("hasSaveData", &SaveManager::hasSaveData)
        .op("rewind", &SaveManager::rewind)
        .op("fastForward", &SaveManager::fastForward)
        .op("clearHistory", &SaveManager::clearHistory)
        .op("numSavePoints", &SaveManager::numSavePoints)
        .op("numRewoundSavePoints", &SaveManager::numRewoundSavePoints)
        .op("executeStartBlock", &SaveManager::executeStartBlock);
}

static const engine::TypeRegistrar<SaveManager> registrar;

}  // namespace flow
