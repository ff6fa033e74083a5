#pragma once
#include <deque>
#include <map>
#include <string>

#include "platform/PushSdk.h"

namespace platform {

// The push-messaging SDK of this build. Messages are posted by the app (the notification the game was
// opened from, `--push-link`) or by a scenario (`push`), and kept until someone subscribes; they are
// delivered on the next frame, in order, to every message subscriber. The token is a fixed local text.
class LocalPushSdk : public PushSdk {
  public:
    static inline const std::string localToken = "local-push-token";

    LocalPushSdk() = default;
    ~LocalPushSdk() override;
    LocalPushSdk(const LocalPushSdk&) = delete;
    LocalPushSdk& operator=(const LocalPushSdk&) = delete;

    engine::Subscription subscribeTokenReceived(
        std::function<void(const std::string& token)> handler) override;
    engine::Subscription subscribeMessageReceived(
        std::function<void(const PushMessage& message)> handler) override;

    void post(PushMessage message);
    size_t pendingCount() const { return pending_.size(); }
    size_t subscriberCount() const { return tokenHandlers_.size() + messageHandlers_.size(); }

  private:
    void scheduleDelivery();
    void deliver();

    void unsubscribe(int id);
    std::map<int, std::function<void(const std::string&)>> tokenHandlers_;
    std::map<int, std::function<void(const PushMessage&)>> messageHandlers_;
    std::map<int, bool> tokenDelivered_;
    std::deque<PushMessage> pending_;
    int next_ = 0;
    int hook_ = 0;
    engine::SubscriptionLife life_;
};

}  // namespace platform
