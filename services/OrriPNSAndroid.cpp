/*
 * Listens for push messages and opens the web address carried by the notification the game was
 * opened from. Subscribing and unsubscribing both go through whenReady, so before the analytics
 * SDK is usable they wait in the same queue as the events and run in call order. The queued
 * actions and the SDK callbacks look the component up through instance() when they run, and do
 * nothing if there is none. An arriving message then has to pass the checks in OnMessageReceived.
 */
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
    if (!claimInstance("push")) return;
}

void OrriPNSAndroid::start() {
    if (isDuplicate()) return;
    subscribe();
}

void OrriPNSAndroid::onApplicationFocus(bool focused) {
    // Only losing focus subscribes again; gaining it changes nothing.
    if (isDuplicate() || focused) return;
    subscribe();
}

void OrriPNSAndroid::onDisable() {
    if (isDuplicate()) return;
    unsubscribe();
}

void OrriPNSAndroid::onDestroy() {
    if (!releaseInstance()) return;
    // Nothing may call into a destroyed component, whether or not the SDK was ready.
    dropSubscriptions();
}

void OrriPNSAndroid::subscribe() {
    whenReady([] {
        // Looked up here instead of captured as this, because the action may wait in the queue
        // longer than the component lives.
        OrriPNSAndroid* self = instance();
        if (!self) return;
        // Subscribing again replaces the earlier subscriptions, so each message arrives once.
        self->dropSubscriptions();
        auto& sdk = platform::Platform::push();
        self->tokenSubscription_ = sdk.subscribeTokenReceived([](const std::string& token) {
            if (auto* live = instance()) live->OnTokenReceived(token);
        });
        self->messageSubscription_ = sdk.subscribeMessageReceived([](const platform::PushMessage& message) {
            if (auto* live = instance()) live->OnMessageReceived(message);
        });
    });
}

void OrriPNSAndroid::unsubscribe() {
    // Queued like subscribe: a component started and then disabled before the SDK is ready first
    // subscribes, then drops both subscriptions. Dropping them at once would let the waiting
    // subscribe win.
    whenReady([] {
        if (auto* live = instance()) live->dropSubscriptions();
    });
}

void OrriPNSAndroid::dropSubscriptions() {
    tokenSubscription_.reset();
    messageSubscription_.reset();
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
        // Set before the address is opened, so a second opened message in the same run stops at
        // the check above.
        state::GameConstants::isPNSURLOpened = true;
        Log::info("push: opening the address of the notification the game was opened from");
        engine::UrlOpener::open(url);
    } catch (const std::exception& e) {
        Log::error(std::string("push: the message could not be read: ") + e.what());
    }
}

void OrriPNSAndroid::describe(engine::TypeBuilder<OrriPNSAndroid>& t) { t.name("OrriPNSAndroid"); }

static const engine::TypeRegistrar<OrriPNSAndroid> registrar;

}  // namespace services
