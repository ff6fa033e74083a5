/*
 * Simulates an ad SDK: calls go to the log and a call list, and answers to initialise, load and
 * show requests are posted through SdkCallbacks, reaching the registered listeners later. A banner
 * unit has two independent states, loaded and shown, and the strip is updated when either may have
 * changed. An interstitial unit becomes ready when its load is filled, and showing it uses that
 * readiness up. Consent changes take a separate path and reach their callbacks directly, inside
 * the call that makes the change.
 */
#include "platform/LocalAdSdk.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/OverlayUi.h"
#include "platform/SdkCallbacks.h"

namespace platform {
namespace {
// Canvas y of the banner's centre (the canvas spans -960 to 960): under a top bar 160 pixels high.
constexpr float kBannerCentreY = 960 - 160 - 66;
}  // namespace

LocalAdSdk::~LocalAdSdk() {
    // Posted callbacks capture this and use the members, so they have to be cancelled before the
    // object goes away.
    SdkCallbacks::cancel(this);
    // The banner object belongs to the running engine's persistent scene, when it is still there.
    if (engine::Engine::hasCurrent())
        OverlayUi::destroy(engine::Engine::current().find(bannerObjectName, true));
}

void LocalAdSdk::record(const std::string& call) {
    engine::Log::info("ad sdk: " + call);
    calls_.push_back(call);
}

// Walks a copy of the map, because a listener may add or drop subscriptions while it is being
// called. The count test skips a listener removed earlier in the same round, and one added during
// the round first hears the next notice. Members left empty are skipped. The arguments are passed
// on without moving them, since several listeners receive the same values.
template <class F>
void LocalAdSdk::notify(F Listener::*member, auto&&... args) {
    for (auto& [id, l] : std::map<int, Listener>(sdkListeners_))
        if (sdkListeners_.count(id) && l.*member) (l.*member)(args...);
}

void LocalAdSdk::loadConsentDialog() { record("loadConsentDialog"); }
void LocalAdSdk::showConsentDialog() { record("showConsentDialog"); }

void LocalAdSdk::grantConsent() {
    record("grantConsent");
    changeConsent(ConsentStatus::Granted);
}

void LocalAdSdk::onConsentChanged(std::function<void(ConsentStatus)> callback) {
    record("onConsentChanged");
    listeners_.push_back(std::move(callback));
}

// Setting the status it already has calls nobody. Otherwise the new status is stored first, so a
// callback that asks consentStatus() sees the value it was handed. The copied list lets a callback
// register another one without disturbing the loop.
void LocalAdSdk::changeConsent(ConsentStatus next) {
    if (status == next) return;
    status = next;
    for (auto& l : std::vector<std::function<void(ConsentStatus)>>(listeners_)) l(next);
}

// ---------------------------------------------------------------- start-up

void LocalAdSdk::initialise(const std::string& bannerUnit) {
    record("initialise " + bannerUnit);
    SdkCallbacks::post(
        this,
        [this] {
            // isInitialised() turns true only here, when the delayed answer runs, and before the
            // listeners hear of it.
            initialised_ = true;
            notify(&Listener::initialised);
        },
        initialiseSeconds);
}

void LocalAdSdk::loadBannerPlugins(const std::vector<std::string>& units) {
    std::string list;
    for (auto& u : units) list += " " + u;
    record("loadBannerPlugins" + list);
}

void LocalAdSdk::loadInterstitialPlugins(const std::vector<std::string>& units) {
    std::string list;
    for (auto& u : units) list += " " + u;
    record("loadInterstitialPlugins" + list);
}

// ---------------------------------------------------------------- banner

void LocalAdSdk::requestBanner(const std::string& unitId, int width, int height) {
    record("requestBanner " + unitId + " " + std::to_string(width) + "x" + std::to_string(height));
    // The setting is copied now, so a change made while the load is waiting affects only later
    // requests.
    const Fill fill = bannerFill;
    SdkCallbacks::post(
        this,
        [this, unitId, fill] {
            // For a banner, Expire acts just like Fill: it loads and no expiry follows.
            if (fill == Fill::Fill || fill == Fill::Expire) {
                loadedBanners_.insert(unitId);
                drawBanner();
                notify(&Listener::bannerLoaded, unitId);
            } else {
                notify(&Listener::bannerFailed, unitId,
                       std::string(fill == Fill::NoFill ? "No fill" : "Network error"));
            }
        },
        loadSeconds);
}

void LocalAdSdk::showBanner(const std::string& unitId, bool show) {
    record(std::string(show ? "showBanner " : "hideBanner ") + unitId);
    // Erasing first keeps a unit in the list at most once, so a single hide is enough after
    // repeated shows.
    std::erase(shownBanners_, unitId);
    if (show) shownBanners_.push_back(unitId);
    drawBanner();
}

// Both states are forgotten, so the unit needs a new request and a new show before it can appear
// again.
void LocalAdSdk::destroyBanner(const std::string& unitId) {
    record("destroyBanner " + unitId);
    std::erase(shownBanners_, unitId);
    loadedBanners_.erase(unitId);
    drawBanner();
}

bool LocalAdSdk::bannerShown(const std::string& unitId) const {
    return std::find(shownBanners_.begin(), shownBanners_.end(), unitId) != shownBanners_.end();
}

// One unit that is both shown and loaded is enough. The two may come in either order: a unit shown
// before its load is filled becomes visible when the load answer arrives.
bool LocalAdSdk::bannerVisible() const {
    for (auto& u : shownBanners_)
        if (loadedBanners_.count(u)) return true;
    return false;
}

// The banner: a strip across the top of the screen that lets taps through to the game.
void LocalAdSdk::drawBanner() {
    if (!engine::Engine::hasCurrent()) return;
    const bool visible = bannerVisible();
    engine::GameObject* banner_ = engine::Engine::current().find(bannerObjectName, true);
    // An object already marked for destruction counts as absent; otherwise the strip would be
    // reused and then vanish with it.
    if (banner_ && banner_->pendingDestroy()) banner_ = nullptr;
    if (!banner_ && visible) {
        // The strip is 132 high and centred at 960 - 160 - 66 = 734, so it spans 668 to 800 and
        // its top edge meets the lower edge of the top bar.
        banner_ = OverlayUi::root(bannerObjectName);
        // 320 x 50 points at the top centre, just below the screens' top bars so that no counter or
        // control of the game is covered.
        engine::GameObject* strip = OverlayUi::rect(banner_, "Strip", {0, kBannerCentreY}, {840, 132});
        OverlayUi::image(strip, {0.96f, 0.94f, 0.98f, 1}, "", false);
        engine::GameObject* icon = OverlayUi::rect(strip, "Icon", {-340, 0}, {112, 112});
        OverlayUi::image(icon, {1, 1, 1, 1}, "Story2Thumb", false);
        engine::GameObject* badge = OverlayUi::rect(strip, "AdBadge", {-392, 44}, {52, 34});
        OverlayUi::image(badge, {0.98f, 0.77f, 0.2f, 1}, "", false);
        OverlayUi::text(OverlayUi::rect(badge, "Label", {0, 0}, {52, 34}), "Ad", 24, {0.1f, 0.1f, 0.1f, 1},
                        true);
        engine::GameObject* line = OverlayUi::rect(strip, "Text", {70, 0}, {660, 120});
        OverlayUi::text(line, "Test banner 320 x 50: new stories every week", 34, {0.2f, 0.15f, 0.3f, 1});
    }
    // A banner no longer visible is switched off, not destroyed, so the next show reuses the same
    // object.
    if (banner_) banner_->setActive(visible);
}

// ---------------------------------------------------------------- interstitial

void LocalAdSdk::requestInterstitial(const std::string& unitId, const std::string& keywords,
                                     const std::string& userDataKeywords) {
    record("requestInterstitial " + unitId +
           (keywords.empty() && userDataKeywords.empty() ? "" : " (keywords)"));
    const Fill fill = interstitialFill;
    // The number lets a delayed expiry tell whether another request has been made since its own.
    const int serial = ++requestSerial_;
    SdkCallbacks::post(
        this,
        [this, unitId, fill, serial] {
            if (fill == Fill::NoFill || fill == Fill::Error) {
                notify(&Listener::interstitialFailed, unitId,
                       std::string(fill == Fill::NoFill ? "No fill" : "Network error"));
                return;
            }
            readyInterstitials_.insert(unitId);
            notify(&Listener::interstitialLoaded, unitId);
            if (fill == Fill::Expire)
                SdkCallbacks::post(
                    this,
                    [this, unitId, serial] {
                        // With loadSeconds at 1, request 5 becomes ready after about one second
                        // and would expire after about two. If request 6 was made in between,
                        // requestSerial_ is 6 and the expiry of 5 does nothing. It also does
                        // nothing when the interstitial has already been shown.
                        if (serial != requestSerial_ || !readyInterstitials_.count(unitId)) return;
                        readyInterstitials_.erase(unitId);
                        notify(&Listener::interstitialExpired, unitId);
                    },
                    loadSeconds);
        },
        loadSeconds);
}

void LocalAdSdk::showInterstitial(const std::string& unitId) {
    record("showInterstitial " + unitId);
    // A unit refused because the overlay is already open stays ready and can be shown later.
    if (!readyInterstitials_.count(unitId) || VideoOverlay::isOpen()) {
        SdkCallbacks::post(this, [this, unitId] {
            notify(&Listener::interstitialFailed, unitId, std::string("No interstitial is ready to show"));
        });
        return;
    }
    // Readiness is taken away before the overlay opens, so one load cannot be shown twice.
    readyInterstitials_.erase(unitId);
    const int story = engine::Engine::current().random().range(1, 6);
    VideoOverlay::open(VideoOverlay::Kind::Interstitial, story, interstitialEnding, [this, unitId](bool) {
        // Posted again so that listeners run outside the overlay's own closing callback.
        SdkCallbacks::post(this, [this, unitId] { notify(&Listener::interstitialDismissed, unitId); });
    });
    SdkCallbacks::post(this, [this, unitId] { notify(&Listener::interstitialShown, unitId); });
}

engine::Subscription LocalAdSdk::addListener(Listener listener) {
    sdkListeners_[++nextListener_] = std::move(listener);
    // The number is captured by value because nextListener_ moves on with the next registration.
    return life_.subscription([this, id = nextListener_] { sdkListeners_.erase(id); });
}

// The match is exact and case-sensitive; other text, including an empty one, means No.
LocalAdSdk::ConsentApplies LocalAdSdk::parseApplies(const std::string& text) {
    if (text == "yes") return ConsentApplies::Yes;
    if (text == "unknown") return ConsentApplies::Unknown;
    return ConsentApplies::No;
}

}  // namespace platform
