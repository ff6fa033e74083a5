#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "flow/SaveHistory.h"

namespace flow {

class Flowchart;
class SavePoint;

// Keeps the history of save points passed and stores it in the persistent store under a key. Lives on
// an object of the persistent scene, created on first use (every flowchart asks for it when it wakes).
//
// Scene loads: on the first frame after a scene has replaced the loaded ones, the block of the start save
// point of the active flowcharts runs, unless a load is pending. A load (load(key)) is performed on the
// next frame: the game's load decision may take it over; otherwise the stored history is read, its
// rewound points dropped and its latest point loaded: the point's scene is loaded, the flowchart variables
// saved with it are restored and the story goes on after the save point. A damaged or foreign save is
// logged and ignored, and the scene starts from its start save point.
class SaveManager : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SaveManager>& t);
    // The live save manager, created when there is none (needs a running engine).
    static SaveManager& instance();
    // The live save manager or nullptr.
    static SaveManager* current();

    void awake() override;
    void update() override;
    void onDestroy() override;

    int numSavePoints() const { return history_.numSavePoints(); }
    int numRewoundSavePoints() const { return history_.numRewoundSavePoints(); }
    const SaveHistory& history() const { return history_; }

    // Records a save point of a flowchart as the newest entry and tells the listeners.
    void addSavePoint(const SavePoint& point);
    // Writes the history under key; false (logged) when there is no engine store.
    bool save(const std::string& key);
    // Asks for a load of the history under key on the next frame.
    void load(const std::string& key);
    bool isLoadPending() const;
    void deleteSaveData(const std::string& key);
    bool hasSaveData(const std::string& key) const;
    // Steps back one save point (the first one stays) and loads the newest remaining one.
    void rewind();
    // Steps forward to the next rewound save point and loads it.
    void fastForward();
    void clearHistory();
    // Loads the newest save point; false (logged) when there is none or its scene does not exist.
    bool loadLatestSavePoint();
    // Runs the block of the first start save point found among the active flowcharts, from that save
    // point. False when there is none.
    bool executeStartBlock();

    const std::string& startScene() const { return startScene_; }
    void setStartScene(const std::string& name) { startScene_ = name; }

    using SavePointAdded = std::function<void(const std::string& key, const std::string& description)>;
    // A listener stays as long as the subscription.
    engine::Subscription addSavePointAddedListener(SavePointAdded listener);

    // The game's decision when a pending load is performed: returns true when it handled the load
    // itself (nothing else happens), false to let the stored history be loaded. Installed once; kept
    // across engine restarts.
    using LoadDecision = std::function<bool(const std::string& key)>;
    static void setLoadDecision(LoadDecision decision);

    static void resetStatics();

  private:
    enum class Action { None, StartBlock, Load, Resume };
    void onSceneLoaded(const std::string& scene, int mode);
    bool loadSavedGame(const std::string& key);
    void restoreVariables(const SavePointData& point);
    bool resume(const SavePointData& point);

    SaveHistory history_;
    std::string startScene_;
    Action action_ = Action::None;
    std::string loadKey_;
    std::optional<SavePointData> pendingRestore_;
    std::optional<SavePointData> resumePoint_;
    std::map<int, SavePointAdded> listeners_;
    int nextListener_ = 0;
    engine::SubscriptionLife life_;
    engine::Subscription sceneListener_;
    bool duplicate_ = false;
};

}  // namespace flow
