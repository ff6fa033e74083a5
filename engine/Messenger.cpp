/*
 * Removes and counts the listeners held under each event name. A removal flags the shared entry
 * before dropping it from the table, because a broadcast in progress walks its own copy of the
 * list and skips flagged entries.
 */
#include "engine/Messenger.h"

#include <algorithm>

namespace engine {

void Messenger::removeListener(const std::string& event, ListenerId id) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (auto& entry : list)
        if (entry->id == id) entry->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->removed; }),
               list.end());
}

void Messenger::markPermanent(const std::string& event) { permanent_[event] = true; }

void Messenger::cleanup() {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (permanent_.count(it->first)) {
            ++it;
            continue;
        }
        for (auto& e : it->second) e->removed = true;
        // erase() returns the next iterator; the erased one is no longer valid.
        it = listeners_.erase(it);
    }
}

void Messenger::clear() {
    for (auto& [name, list] : listeners_)
        for (auto& e : list) e->removed = true;
    listeners_.clear();
    permanent_.clear();
}

size_t Messenger::listenerCount(const std::string& event) const {
    auto it = listeners_.find(event);
    // An event whose listeners were removed one by one keeps an empty list, so it also gives 0.
    return it == listeners_.end() ? 0 : it->second.size();
}

}  // namespace engine
