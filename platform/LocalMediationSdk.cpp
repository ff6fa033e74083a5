/*
 * Plays the part of a rewarded-video SDK by logging the calls made to it and turning a show
 * request into a VideoOverlay. Events reach the listeners through SdkCallbacks, so they run on a
 * later frame and not inside the call that caused them. A show produces either showFailed alone,
 * or opened, started and the events of the overlay's outcome.
 */
#include "platform/LocalMediationSdk.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/SdkCallbacks.h"

namespace platform {

// Queued answers capture this, so they must be dropped before the object is gone.
LocalMediationSdk::~LocalMediationSdk() { SdkCallbacks::cancel(this); }

void LocalMediationSdk::record(const std::string& call) {
    engine::Log::info("rewarded video sdk: " + call);
    calls_.push_back(call);
}

template <class F>
void LocalMediationSdk::notify(F Listener::*member, auto&&... args) {
    // Walks a copy so that a listener may add or remove listeners while it runs. The count check
    // skips one removed earlier in the same round; one added meanwhile waits for the next event.
    for (auto& [id, l] : std::map<int, Listener>(listeners_))
        if (listeners_.count(id) && l.*member) (l.*member)(args...);
}

void LocalMediationSdk::setConsent(bool given) {
    engine::Log::info(std::string("mediation sdk: consent ") + (given ? "given" : "refused"));
    consent = given ? 1 : 0;
}

void LocalMediationSdk::setUserId(const std::string& userId) {
    userId_ = userId;
    record("setUserId " + userId);
}

void LocalMediationSdk::init(const std::string& applicationKey) {
    applicationKey_ = applicationKey;
    record("init " + applicationKey + " rewarded video");
    // Availability is read when the answer runs, so a change of fill since init is reflected.
    SdkCallbacks::post(this, [this] { notify(&Listener::availabilityChanged, isRewardedVideoAvailable()); });
}

void LocalMediationSdk::validateIntegration() { record("validateIntegration"); }
void LocalMediationSdk::setAdaptersDebug(bool on) {
    record(std::string("setAdaptersDebug ") + (on ? "on" : "off"));
}
void LocalMediationSdk::onApplicationPause(bool paused) { record(paused ? "paused" : "resumed"); }

bool LocalMediationSdk::isRewardedVideoAvailable() const {
    // ShowError still counts as available; the failure appears only when a show is attempted.
    return fill != Fill::NoFill && !VideoOverlay::isOpen();
}

void LocalMediationSdk::showRewardedVideo(const std::string& placement) {
    record("showRewardedVideo " + placement);
    if (fill == Fill::ShowError || !isRewardedVideoAvailable()) {
        SdkCallbacks::post(this,
                           [this] { notify(&Listener::showFailed, std::string("Show failed: no video")); });
        return;
    }
    const int story = engine::Engine::current().random().range(1, 6);
    VideoOverlay::open(VideoOverlay::Kind::Rewarded, story, ending, [this, placement](bool watchedToEnd) {
        // A single posted answer carries these events, which fixes their order.
        SdkCallbacks::post(this, [this, placement, watchedToEnd] {
            if (watchedToEnd) {
                notify(&Listener::ended);
                notify(&Listener::rewarded, placement);
            }
            notify(&Listener::closed);
        });
    });
    SdkCallbacks::post(this, [this] {
        notify(&Listener::opened);
        notify(&Listener::started);
    });
}

engine::Subscription LocalMediationSdk::addListener(Listener listener) {
    listeners_[++nextListener_] = std::move(listener);
    return life_.subscription([this, id = nextListener_] { listeners_.erase(id); });
}

}  // namespace platform
