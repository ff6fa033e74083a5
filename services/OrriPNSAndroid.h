#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "platform/PushSdk.h"

namespace services {

// Push messages. A message that the player opened from its notification and that carries an "open_url"
// address opens that address, once per run (GameConstants::isPNSURLOpened); only web links (http,
// https) are opened, anything else is logged and ignored. The registration token is only logged.
//
// The subscriptions are made when the component starts and again each time the app loses focus, and
// dropped when it is disabled; each request waits for the analytics start-up like every SDK call.
// Long-lived: the first copy moves to the persistent scene; a copy created later removes its own object.
class OrriPNSAndroid : public engine::Component, public engine::SingleInstance<OrriPNSAndroid> {
  public:
    static void describe(engine::TypeBuilder<OrriPNSAndroid>& t);
    static inline const std::string openUrlKey = "open_url";

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);

  private:
    void subscribe();
    void unsubscribe();
    void dropSubscriptions();
    engine::Subscription tokenSubscription_;
    engine::Subscription messageSubscription_;
};

}  // namespace services
