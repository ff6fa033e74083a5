#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace platform {

// One push message as the push-messaging SDK delivers it: its data entries in arrival order (a key may
// repeat) and whether the player opened the app by tapping its notification.
struct PushMessage {
    std::vector<std::pair<std::string, std::string>> data;
    bool notificationOpened = false;
};

// The push-messaging SDK as the game uses it. Callbacks arrive on the frame loop.
class PushSdk {
  public:
    virtual ~PushSdk() = default;
    // The registration token, delivered once to each new subscriber. A handler stays as long as its
    // subscription.
    virtual engine::Subscription subscribeTokenReceived(
        std::function<void(const std::string& token)> handler) = 0;
    virtual engine::Subscription subscribeMessageReceived(
        std::function<void(const PushMessage& message)> handler) = 0;
};

}  // namespace platform
