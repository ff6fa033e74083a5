#include "engine/TypeRegistry.h"

namespace engine {

static std::vector<void (*)()>& queued() {
    static std::vector<void (*)()> q;
    return q;
}

void TypeRegistry::enqueue(void (*describe)()) { queued().push_back(describe); }

void TypeRegistry::describeQueued() {
    auto& q = queued();
    while (!q.empty()) {
        std::vector<void (*)()> batch;
        batch.swap(q);
        for (auto describe : batch) describe();
    }
}

}  // namespace engine
