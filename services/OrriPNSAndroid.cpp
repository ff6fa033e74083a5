#include "services/OrriPNSAndroid.h"

#include <exception>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "platform/Platform.h"
#include "services/analytics/OrriAnalyticsStartup.h"
#include "state/GameConstants.h"

namespace services {

using engine::Log;

namespace {
// Runs at once when the analytics SDK is ready, otherwise when it becomes ready.
void whenReady(std::function<void()> action) {
    if (OrriAnalyticsStartup::IsInited)
        action();
    else
        OrriAnalyticsStartup::enqueue(std::move(action));
}
}  // namespace

void OrriPNSAndroid::awake() {
    if (instance_ && instance_ != this) {
        duplicate_ = true;
        Log::info("push: another copy is already running; removing " + gameObject()->path());
        engine::Engine::current().destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

void OrriPNSAndroid::start() {
    if (duplicate_) return;
    subscribe();
}

void OrriPNSAndroid::onApplicationFocus(bool focused) {
    if (duplicate_ || focused) return;
    subscribe();
}

void OrriPNSAndroid::onDisable() {
    if (duplicate_) return;
    unsubscribe();
}

void OrriPNSAndroid::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    // Nothing may call into a destroyed component, whether or not the SDK was ready.
    dropSubscriptions();
}

void OrriPNSAndroid::subscribe() {
    whenReady([] {
        OrriPNSAndroid* self = instance_;
        if (!self) return;
        // Subscribing again replaces the earlier subscriptions, so each message arrives once.
        self->dropSubscriptions();
        auto& sdk = platform::Platform::push();
        self->tokenSubscription_ = sdk.subscribeTokenReceived([](const std::string& token) {
            if (instance_) instance_->OnTokenReceived(token);
        });
        self->messageSubscription_ = sdk.subscribeMessageReceived([](const platform::PushMessage& message) {
            if (instance_) instance_->OnMessageReceived(message);
        });
    });
}

void OrriPNSAndroid::unsubscribe() {
    whenReady([] {
        if (instance_) instance_->dropSubscriptions();
    });
}

void OrriPNSAndroid::dropSubscriptions() {
    auto& sdk = platform::Platform::push();
    if (tokenSubscription_) sdk.unsubscribe(tokenSubscription_);
    if (messageSubscription_) sdk.unsubscribe(messageSubscription_);
    tokenSubscription_ = messageSubscription_ = 0;
}

void OrriPNSAndroid::OnTokenReceived(const std::string& token) {
    Log::info("push: received registration token " + token);
}

void OrriPNSAndroid::OnMessageReceived(const platform::PushMessage& message) {
    try {
        if (message.data.empty()) return;
        std::string url;
        for (const auto& [key, value] : message.data)
            if (key == openUrlKey) url = value;
        if (url.empty() || state::GameConstants::isPNSURLOpened || !message.notificationOpened) return;
        if (!engine::UrlOpener::isWebLink(url)) {
            Log::warning("push: the message's address is not a web link and is ignored: " + url);
            return;
        }
        state::GameConstants::isPNSURLOpened = true;
        Log::info("push: opening the address of the notification the game was opened from");
        engine::UrlOpener::open(url);
    } catch (const std::exception& e) {
        Log::error(std::string("push: the message could not be read: ") + e.what());
    }
}

void OrriPNSAndroid::describe(engine::TypeBuilder<OrriPNSAndroid>& t) {
    t.name("OrriPNSAndroid").resetWith(&resetStatics);
}

static const engine::TypeRegistrar<OrriPNSAndroid> registrar;

}  // namespace services
