/*
 * Asks the analytics SDK whether it is usable and holds calls back until it says so. onEnable
 * starts the check, its callback sets the two ready flags, and a later update runs the waiting
 * calls in order. OrriEventLog and OrriPNSAndroid test those flags and call enqueue while they are
 * false. A reset raises generation_, so the answer to an older check is ignored.
 */
#include "services/analytics/OrriAnalyticsStartup.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/Platform.h"

namespace services {

void OrriAnalyticsStartup::awake() {
    if (!claimInstance("analytics startup")) return;
}

void OrriAnalyticsStartup::onEnable() {
    if (isDuplicate()) return;
    // Enabling the component again during a check or after a successful one asks nothing more;
    // after a failed check it asks again.
    if (!DependenciesChecked && !checkPending_) startDependencyCheck();
}

void OrriAnalyticsStartup::startDependencyCheck() {
    checkPending_ = true;
    int generation = generation_;
    engine::Log::info("analytics startup: checking the SDK's dependencies");
    platform::Platform::analytics().checkAndFixDependencies([generation](const std::string& status) {
        // Returns before touching checkPending_, which may by now belong to a newer check: an
        // answer from generation 0 is ignored once the counter reads 1.
        if (generation != generation_) return;  // a check of an earlier run
        checkPending_ = false;
        if (status == "available") {
            DependenciesChecked = true;
            IsInited = true;
        } else {
            engine::Log::warning("analytics startup: the SDK reported \"" + status +
                                 "\"; analytics stay queued and are not sent in this run");
        }
    });
}

void OrriAnalyticsStartup::update() {
    if (isDuplicate()) return;
    if (IsInited) runPending();
}

void OrriAnalyticsStartup::onDestroy() { releaseInstance(); }

void OrriAnalyticsStartup::enqueue(std::function<void()> action) {
    // With 9999 calls waiting one more is taken; at 10000 the new call is dropped, not the oldest,
    // and only the first drop is logged.
    if (OnInitialized.size() >= maxPending) {
        if (!droppedWarned_) {
            droppedWarned_ = true;
            engine::Log::warning("analytics: " + std::to_string(maxPending) +
                                 " calls are waiting for the SDK; further calls are dropped");
        }
        return;
    }
    OnInitialized.push_back(std::move(action));
}

void OrriAnalyticsStartup::runPending() {
    while (!OnInitialized.empty()) {
        std::vector<std::function<void()>> batch;
        // The swap empties the shared list first, so an action may enqueue or call runPending
        // itself without disturbing the loop over batch; whatever is still waiting afterwards is
        // run by the next turn of the while.
        batch.swap(OnInitialized);
        for (auto& action : batch) action();
    }
}

void OrriAnalyticsStartup::resetStatics() {
    // Only a difference from the captured number matters, so several resets in a row do no harm.
    ++generation_;
    DependenciesChecked = false;
    IsInited = false;
    OnInitialized.clear();
    checkPending_ = false;
    droppedWarned_ = false;
}

void OrriAnalyticsStartup::describe(engine::TypeBuilder<OrriAnalyticsStartup>& t) {
    t.name("OrriAnalyticsStartup");
    t.op("DependenciesChecked", [] { return DependenciesChecked.load(); });
    t.op("IsInited", [] { return IsInited.load(); });
    t.op("pendingCount", [] { return static_cast<int>(pendingCount()); });
    t.resetWith(&resetStatics);
}

static const engine::TypeRegistrar<OrriAnalyticsStartup> registrar;

}  // namespace services
