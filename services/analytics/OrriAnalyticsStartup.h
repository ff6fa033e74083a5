#pragma once
#include <atomic>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/SingleInstance.h"

namespace services {

// Starts the analytics SDK: asks it to check its dependencies when enabled and, once it reports that it
// is usable, sends everything that OrriEventLog queued in the meantime. Long-lived: the first copy
// survives scene changes and a copy created later removes its own object.
class OrriAnalyticsStartup : public engine::Component, public engine::SingleInstance<OrriAnalyticsStartup> {
  public:
    static void describe(engine::TypeBuilder<OrriAnalyticsStartup>& t);
    // The SDK is usable: events are sent at once. Set only by the dependency check.
    static inline std::atomic<bool> DependenciesChecked{false};
    static inline std::atomic<bool> IsInited{false};
    // Calls waiting for the SDK, in call order.
    static inline std::vector<std::function<void()>> OnInitialized;
    // Safety bound of the waiting list; calls beyond it are dropped with a logged warning.
    static constexpr size_t maxPending = 10000;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    static void enqueue(std::function<void()> action);
    // Runs every waiting call once, in order (frame loop only).
    static void runPending();
    static size_t pendingCount() { return OnInitialized.size(); }
    // Back to the not-ready state with nothing waiting (a new engine run).
    static void resetStatics();

  private:
    void startDependencyCheck();
    static inline std::atomic<bool> checkPending_{false};
    static inline std::atomic<int> generation_{0};
    static inline bool droppedWarned_ = false;
};

}  // namespace services
