/*
 * Passes save, load, rewind and restart requests to the save manager, guarding them against an
 * empty history or missing data. awake claims the single instance and installs the load decision,
 * which has to be in place before start asks for a load. While enabled, the component also listens
 * for new save points and saves on them when autoSave is set. When a pending load is carried out,
 * applyLoadDecision chooses between a fresh chapter start, a replay and the stored history.
 */
#include "story/SaveScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "flow/Flowchart.h"
#include "flow/SaveManager.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace story {
void SaveScript::awake() {
    if (!claimInstance("save points")) return;
    installLoadDecision();
}

void SaveScript::onEnable() {
    // A duplicate must not subscribe, or one save point could be handled twice before its object
    // is gone.
    if (isDuplicate()) return;
    listener_ = flow::SaveManager::instance().addSavePointAddedListener(
        [this](const std::string&, const std::string&) { onSavePointAdded(); });
}

void SaveScript::onDisable() { listener_.reset(); }

void SaveScript::onDestroy() { releaseInstance(); }

void SaveScript::start() {
    auto& saves = flow::SaveManager::instance();
    // The scene active at this first start becomes the restart target; a start scene that is
    // already set is kept.
    if (saves.startScene().empty()) saves.setStartScene(engine::Engine::current().activeSceneName());
    if (loadOnStart) Load();
}

void SaveScript::onSavePointAdded() {
    if (autoSave && flow::SaveManager::instance().numSavePoints() > 0) Save();
}

void SaveScript::Save() {
    auto& saves = flow::SaveManager::instance();
    if (saves.numSavePoints() > 0) saves.save(saveDataKey);
}

void SaveScript::Load() {
    auto& saves = flow::SaveManager::instance();
    if (!saves.hasSaveData(saveDataKey)) return;
    engine::Log::info("SaveScript: loading the saved game under \"" + saveDataKey + "\"");
    saves.load(saveDataKey);
}

void SaveScript::Rewind() {
    auto& saves = flow::SaveManager::instance();
    if (saves.numSavePoints() > 0) saves.rewind();
}

void SaveScript::FastForward() {
    auto& saves = flow::SaveManager::instance();
    if (saves.numRewoundSavePoints() > 0) saves.fastForward();
}

void SaveScript::Restart() {
    auto& saves = flow::SaveManager::instance();
    const std::string scene = saves.startScene();
    if (scene.empty()) {
        engine::Log::error("No start scene specified");
        return;
    }
    auto& eng = engine::Engine::current();
    // Both checks come before anything is cleared, so a restart that cannot proceed leaves the
    // history and the stored data intact.
    if (!eng.sceneExists(scene)) {
        engine::Log::error("SaveScript: the start scene \"" + scene +
                           "\" does not exist; nothing is restarted");
        return;
    }
    saves.clearHistory();
    if (restartDeletesSave) saves.deleteSaveData(saveDataKey);
    eng.loadScene(scene);
}

void SaveScript::DeleteSaves() {
    auto& saves = flow::SaveManager::instance();
    saves.clearHistory();
    saves.deleteSaveData(saveDataKey);
}

bool SaveScript::isFirstSceneFlowchart(const std::string& objectName) {
    return objectName.find("S01") != std::string::npos || objectName.find("S1") != std::string::npos;
}

bool SaveScript::applyLoadDecision(const std::string& key) {
    using state::GameConstants;
    // A direct start is tested before a replay, so a pending "isRestart" stays set for a later
    // load. Returning true tells the save manager that the load has been dealt with.
    if (GameConstants::isUnlockedBuild) {
        engine::Log::info("SaveScript: direct chapter start; \"" + key + "\" is not loaded");
        for (flow::Flowchart* f : flow::Flowchart::findAll(false)) {
            engine::GameObject* go = f->gameObject();
            if (!go || !isFirstSceneFlowchart(go->name())) continue;
            f->executeBlock(newBlockName, 0);
        }
        // The flag is cleared even when no flowchart matched, so it affects one load only.
        GameConstants::isUnlockedBuild = false;
        return true;
    }
    if (state::Prefs::getInt(restartKey, 0) >= 1) {
        engine::Log::info("SaveScript: replay; \"" + key + "\" is not loaded and the chapter starts again");
        // Resetting this before the start block runs keeps the replay from repeating. A scene
        // without a start save point still returns true, so the stored history is not loaded in
        // its place.
        state::Prefs::setInt(restartKey, 0);
        if (!flow::SaveManager::instance().executeStartBlock())
            engine::Log::error("SaveScript: the replayed scene has no start save point");
        return true;
    }
    return false;
}

void SaveScript::installLoadDecision() { flow::SaveManager::setLoadDecision(&SaveScript::applyLoadDecision); }

void SaveScript::describe(engine::TypeBuilder<SaveScript>& t) {
    t.name("SaveScript")
        .field("saveDataKey", &SaveScript::saveDataKey)
        .field("loadOnStart", &SaveScript::loadOnStart)
        .field("autoSave", &SaveScript::autoSave)
        .field("restartDeletesSave", &SaveScript::restartDeletesSave)
        .op("Save", &SaveScript::Save)
        .op("Load", &SaveScript::Load)
        .op("Rewind", &SaveScript::Rewind)
        .op("FastForward", &SaveScript::FastForward)
        .op("Restart", &SaveScript::Restart)
        .op("DeleteSaves", &SaveScript::DeleteSaves)
        .op("PlayClickSound", &SaveScript::PlayClickSound);
}

static const engine::TypeRegistrar<SaveScript> registrar;

}  // namespace story
