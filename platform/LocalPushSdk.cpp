/*
 * Queues push messages and hands them, with the token, to subscribers from a temporary frame hook.
 * Subscribing or posting installs the hook through scheduleDelivery, and deliver removes it again,
 * so an idle SDK costs nothing per frame. Messages that found no subscriber stay in pending_ until
 * a later subscription schedules another delivery.
 */
#include "platform/LocalPushSdk.h"

#include <vector>

#include "engine/Engine.h"

namespace platform {

LocalPushSdk::~LocalPushSdk() {
    // The hook captures this, so it must not outlive the object.
    if (hook_ && engine::Engine::hasCurrent()) engine::Engine::current().removeFrameHook(hook_);
}

engine::Subscription LocalPushSdk::subscribeTokenReceived(std::function<void(const std::string&)> handler) {
    const int id = ++next_;
    tokenHandlers_[id] = std::move(handler);
    tokenDelivered_[id] = false;
    scheduleDelivery();
    return life_.subscription([this, id] { unsubscribe(id); });
}

engine::Subscription LocalPushSdk::subscribeMessageReceived(std::function<void(const PushMessage&)> handler) {
    const int id = ++next_;
    messageHandlers_[id] = std::move(handler);
    scheduleDelivery();
    return life_.subscription([this, id] { unsubscribe(id); });
}

void LocalPushSdk::unsubscribe(int id) {
    // Both kinds of subscriber draw ids from next_, so an id belongs to one kind and erasing it
    // from the other maps does nothing.
    tokenHandlers_.erase(id);
    tokenDelivered_.erase(id);
    messageHandlers_.erase(id);
}

void LocalPushSdk::post(PushMessage message) {
    pending_.push_back(std::move(message));
    scheduleDelivery();
}

void LocalPushSdk::scheduleDelivery() {
    // A nonzero hook_ means a delivery is already due and will cover this request too.
    if (hook_ || !engine::Engine::hasCurrent()) return;
    hook_ = engine::Engine::current().addFrameHook([this] { deliver(); });
}

void LocalPushSdk::deliver() {
    // Tokens go to the subscribers that have not had one yet.
    std::vector<std::function<void(const std::string&)>> tokenCalls;
    // Handlers are copied out before any of them runs, because a handler may subscribe or
    // unsubscribe and so change these maps.
    for (auto& [id, delivered] : tokenDelivered_)
        if (!delivered) {
            delivered = true;
            tokenCalls.push_back(tokenHandlers_[id]);
        }
    for (auto& call : tokenCalls) call(localToken);
    // Messages wait until someone listens.
    while (!messageHandlers_.empty() && !pending_.empty()) {
        PushMessage message = std::move(pending_.front());
        // Taken off the queue before the handlers run; a message that a handler posts is appended
        // and handled by this same loop.
        pending_.pop_front();
        std::vector<std::function<void(const PushMessage&)>> calls;
        for (auto& [id, handler] : messageHandlers_) calls.push_back(handler);
        for (auto& call : calls) call(message);
    }
    if (engine::Engine::hasCurrent()) engine::Engine::current().removeFrameHook(hook_);
    // Zero lets the next scheduleDelivery install a hook again.
    hook_ = 0;
}

}  // namespace platform
