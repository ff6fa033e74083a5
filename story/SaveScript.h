#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "engine/Subscription.h"

namespace flow {
class SaveManager;
}

namespace story {

// The game's save-point component: drives the flowchart package's save manager with the save key of the
// story being played. It saves when a save point is reached (with autoSave), loads when a story scene is
// entered, and offers rewind, fast-forward, restart and delete. Loading applies the game's rule (direct
// chapter start, replay, or resume at the latest save point; see applyLoadDecision).
//
// One instance per process: the first one survives scene loads and is published in `instance()`; a copy
// created later (its scene entered again) destroys its own object at once.
class SaveScript : public engine::Component, public engine::SingleInstance<SaveScript> {
  public:
    static void describe(engine::TypeBuilder<SaveScript>& t);
    // The persistent int that the pause panel's replay sets to restart the chapter from its start.
    static inline const std::string restartKey = "isRestart";
    // The block a chapter's first-scene flowchart starts from on a direct chapter start.
    static inline const std::string newBlockName = "New Block";

    // Key under which the save history is stored; each story scene sets "Story" + n + "saveDataKey".
    std::string saveDataKey = "save_data";
    // Automatically load the most recently saved game on startup.
    bool loadOnStart = true;
    // Automatically save game to disk after each Save Point command executes. This also disables the
    // Save and Load menu buttons.
    bool autoSave = false;
    // Delete the save game data from disk when player restarts the game. Useful for testing, but best
    // switched off for release builds.
    bool restartDeletesSave = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // Writes the history under saveDataKey when it holds at least one save point.
    void Save();
    // Asks the save manager to load saveDataKey on the next frame, when data exists under it.
    void Load();
    void Rewind();
    void FastForward();
    // Clears the history (and the stored data with restartDeletesSave) and loads the start scene.
    void Restart();
    // Clears the history and deletes the data under saveDataKey.
    void DeleteSaves();
    void PlayClickSound() {}

    // The decision taken when the save manager performs a pending load of key:
    // - a direct chapter start (`GameConstants::isUnlockedBuild`): every active flowchart whose object
    //   name contains "S01" or "S1" runs "New Block" from its first command, and the flag is cleared;
    // - a replay ("isRestart" 1 or more): "isRestart" goes back to 0 and the scene's start block runs;
    // - otherwise false: the save manager loads the latest save point of the stored history.
    static bool applyLoadDecision(const std::string& key);
    // Installs applyLoadDecision in the save manager; the instance does so when it wakes.
    static void installLoadDecision();
    static bool isFirstSceneFlowchart(const std::string& objectName);

  private:
    void onSavePointAdded();

    engine::Subscription listener_;
};

}  // namespace story
