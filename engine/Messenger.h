#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Log.h"
#include "engine/Subscription.h"

namespace engine {

// Named synchronous broadcast events with typed arguments. Listeners registered for a name must agree
// with the sender on the argument types; a disagreement is logged and the mismatched listener skipped.
// Listeners added during a broadcast are not called by it; listeners removed during it are not called
// after their removal. A listener stays as long as the subscription addListener returns.
class Messenger {
  public:
    template <class... Args>
    Subscription addListener(const std::string& event,
                             std::type_identity_t<std::function<void(Args...)>> fn) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++nextId_;
        entry->signature = typeid(Signature<Args...>);
        entry->signatureName = describe<Args...>();
        entry->call = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        listeners_[event].push_back(entry);
        return life_.subscription([this, event, id = entry->id] { removeListener(event, id); });
    }

    // Permanent listeners survive cleanup(); every listener of this game is permanent, so cleanup is only
    // used by tests that want a clean table.
    void markPermanent(const std::string& event);
    void cleanup();
    void clear();
    size_t listenerCount(const std::string& event) const;

    // String literals are sent as std::string.
    template <class... Args>
    void broadcast(const std::string& event, Args&&... args) {
        broadcastTyped<Normalized<Args>...>(event, Normalized<Args>(std::forward<Args>(args))...);
    }

  private:
    using ListenerId = unsigned long;
    void removeListener(const std::string& event, ListenerId id);

    template <class T>
    using Normalized = std::conditional_t<std::is_convertible_v<std::decay_t<T>, std::string> &&
                                              !std::is_same_v<std::decay_t<T>, std::string>,
                                          std::string, std::decay_t<T>>;

    template <class... Args>
    void broadcastTyped(const std::string& event, Args... args) {
        auto it = listeners_.find(event);
        if (it == listeners_.end()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = it->second;
        const std::type_index sig = typeid(Signature<Args...>);
        for (auto& entry : snapshot) {
            if (entry->removed) continue;
            if (entry->signature != sig) {
                Log::error("messenger: event \"" + event + "\" sent with (" + describe<Args...>() +
                           ") but a listener expects (" + entry->signatureName + "); listener skipped");
                continue;
            }
            auto fn = std::static_pointer_cast<std::function<void(Args...)>>(entry->call);
            (*fn)(args...);
        }
    }

    template <class... Args>
    struct Signature {};

    template <class... Args>
    static std::string describe() {
        std::string out;
        ((out += (out.empty() ? "" : ", ") + typeName<Args>()), ...);
        return out;
    }
    template <class T>
    static std::string typeName() {
        if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, std::string>)
            return "string";
        else if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else
            return typeid(T).name();
    }

    struct Entry {
        ListenerId id = 0;
        std::type_index signature = typeid(void);
        std::string signatureName;
        std::shared_ptr<void> call;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
    std::map<std::string, bool> permanent_;
    ListenerId nextId_ = 0;
    SubscriptionLife life_;
};

}  // namespace engine
