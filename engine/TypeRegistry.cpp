/*
 * Queues type descriptions at program start and runs them on demand.
 */
#include "engine/TypeRegistry.h"

namespace engine {

static std::vector<std::function<void()>>& queued() {
    static std::vector<std::function<void()>> q;
    return q;
}

void TypeRegistry::enqueue(std::function<void()> describe) { queued().push_back(std::move(describe)); }

void TypeRegistry::describeQueued() {
    auto& q = queued();
    while (!q.empty()) {
        std::vector<std::function<void()>> batch;
        // The queue is emptied first, so a description may enqueue more or call back here without
        // disturbing the loop.
        batch.swap(q);
        for (auto& describe : batch) describe();
    }
}

}  // namespace engine
