#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Messenger.h"
#include "engine/PersistentStore.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Subscription.h"

namespace engine {

// What the presenter hands to one frame.
struct FrameInput {
    float deltaTime = 1.0f / 60.0f;
    bool backPressed = false;  // the back key (Escape, Android back) went down this frame
};

struct EngineConfig {
    std::string assetsDir = "assets";
    std::string dataDir;  // persistent data folder
    std::string tempDir;  // temporary data folder
    int64_t clockStart = 0;
    uint32_t randomSeed = 12345;
    float fixedStep = 0.02f;
};

// The running game: store, messenger, device, clock, scenes, routines and timers, and the frame loop.
// One engine is current at a time (the game's static accessors reach it); a test creates its own.
class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    const EngineConfig& config() const { return config_; }
    PersistentStore& store() { return *store_; }
    Messenger& messenger() { return messenger_; }
    DeviceInfo& device() { return device_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }

    // --- frame loop ---
    void frame(const FrameInput& input);
    // Runs an input event (a tap, a call) between frames; structural changes it requests are applied
    // after it returns, as at the end of a frame.
    void dispatch(const std::function<void()>& fn);
    // Runs frames of the given length until the total time has passed.
    void run(float seconds, float step = 1.0f / 60.0f);
    bool backPressedThisFrame() const { return backPressed_; }
    void setPaused(bool paused);
    void setFocus(bool focused);
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // Called once per frame after updates and routines (web polling and the like).
    int addFrameHook(std::function<void()> hook);
    void removeFrameHook(int id);

    // --- scenes ---
    enum class LoadMode { Single, Additive };
    // Deferred to the end of the frame; the caller keeps running.
    void loadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    void unloadScene(const std::string& name);
    // Loads at once (used at start-up and by tests); false with the error logged when the data is bad.
    bool loadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
    bool isSceneLoaded(const std::string& name) const;
    bool isLoadPending(const std::string& name) const;
    bool hasPendingLoads() const;  // any scene load or unload waits for the end of the frame
    Scene* activeScene() const;
    std::string activeSceneName() const;
    std::vector<Scene*> scenes() const;
    Scene& persistentScene() { return *persistent_; }
    // Scene files: assets/scenes/NAME.json, or a source registered by a loaded bundle.
    using SceneSource = std::function<std::optional<std::string>(const std::string& name)>;
    int addSceneSource(SceneSource source);
    void removeSceneSource(int id);
    bool sceneExists(const std::string& name) const;

    // Scene listeners stay as long as the subscription they return.
    using SceneListener = std::function<void(const std::string& scene, LoadMode mode)>;
    Subscription addSceneLoadedListener(SceneListener listener);
    using ActiveSceneListener = std::function<void(const std::string& previous, const std::string& next)>;
    Subscription addActiveSceneChangedListener(ActiveSceneListener listener);
    // Told right before a requested load of a whole screen (LoadMode::Single) is carried out at the end
    // of a frame or a dispatch, while the scenes being left are still there: a listener can show that a
    // load is coming. Then the present hook runs.
    Subscription addSceneLoadStartingListener(SceneListener listener);
    // The presenter's way to put the current picture on the screen at once, inside a frame (a window
    // draws, the text presenter prints a line); none by default. presentNow() runs it.
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }
    void presentNow();

    // Objects: path "Canvas/Panel/Button" in any loaded scene (the persistent one included).
    GameObject* find(const std::string& path, bool includeInactive = false) const;
    // Every active object with this tag in the loaded scenes, in scene order (depth first).
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr, Scene* scene = nullptr);
    GameObject* clone(const GameObject& original, GameObject* parent);
    void destroy(GameObject* object);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (Scene* s : scenes())
            for (auto& root : s->roots())
                if (auto* c = root->getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }

    // --- routines and timers ---
    void startRoutine(GameObject* owner, Routine routine);
    void stopRoutines(GameObject* owner);
    unsigned long schedule(GameObject* owner, std::function<void()> fn, float delay, float interval,
                           bool unscaled);
    void cancelTimer(unsigned long id);
    void cancelTimers(GameObject* owner);
    // Routines that are running or waiting (finished and stopped ones are not counted).
    size_t routineCount() const;

    // --- lifecycle plumbing used by GameObject and Component ---
    void onActivated(GameObject* object);
    void onDeactivated(GameObject* object);
    void onComponentAdded(Component* component);
    void onComponentEnabledChanged(Component* component);
    // Objects or components were added, removed or moved: cached traversal lists are rebuilt.
    void structureChanged() { ++structureVersion_; }

  private:
    void deliverEnable(Component* c);
    void deliverDisable(Component* c);
    void awakeAndEnableTree(GameObject* object);
    void collectComponents(GameObject* object, std::vector<Component*>& out, bool activeOnly) const;
    std::vector<Component*> liveComponents() const;
    const std::vector<Component*>& hookedComponents(bool fixed);
    void runStarts();
    void runRoutines();
    void resumeRoutine(size_t index);
    void runTimers();
    void endOfFrame();
    void destroyNow(GameObject* object);
    void destroyTree(GameObject* object);
    void removeSceneListener(int id);
    void killOwned(GameObject* object);
    bool buildScene(const std::string& name, LoadMode mode);
    void unloadNow(Scene* scene);

    EngineConfig config_;
    std::unique_ptr<PersistentStore> store_;
    Messenger messenger_;
    DeviceInfo device_;
    Clock clock_;
    Random random_;

    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    struct LoadRequest {
        std::string name;
        LoadMode mode;
        bool unload;
    };
    std::vector<LoadRequest> loadRequests_;
    std::map<int, SceneSource> sceneSources_;
    std::map<int, SceneListener> sceneLoaded_;
    std::map<int, ActiveSceneListener> activeChanged_;
    std::map<int, SceneListener> loadStarting_;
    std::function<void()> presentHook_;
    int nextListener_ = 0;

    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Component*> pendingStart_;

    struct RoutineEntry {
        GameObject* owner;  // may be null: a routine of no object
        Routine::Handle handle;
        long suspendedFrame;
        bool dead;  // finished or stopped; removed (and its frame destroyed) after the routine pass
    };
    std::vector<RoutineEntry> routines_;
    struct Timer {
        unsigned long id;
        GameObject* owner;
        std::function<void()> fn;
        double due;
        float interval;
        bool unscaled;
        bool cancelled;
    };
    std::vector<Timer> timers_;
    unsigned long nextTimer_ = 0;
    std::map<int, std::function<void()>> frameHooks_;
    int nextHook_ = 0;
    double fixedAccumulator_ = 0;
    bool backPressed_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    unsigned long structureVersion_ = 1;
    unsigned long hookedVersion_ = 0;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    SubscriptionLife life_;  // last: subscriptions outliving the engine find it gone
};

}  // namespace engine
