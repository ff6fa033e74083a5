/*
 * Fills an also-play tile with its slot's picture and sends a tap to the slot's link. At start a
 * tile reuses the picture an earlier tile of the same slot left in the shared cache; update then
 * waits for OrriDynamic::bUrlLoad, swaps in the downloaded picture once and stores it for later
 * tiles. A tap follows the same flag: configured link plus an analytics event when it is set,
 * built-in store page without an event before that.
 */
#include "services/promo/PromoImageHead.h"

#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NativeAlerts.h"
#include "engine/StaticReset.h"
#include "engine/UrlOpener.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/RawImage.h"
#include "launch/DateMaster.h"
#include "launch/OrriDynamic.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"

namespace services {

using engine::Log;
using launch::OrriDynamic;
using state::GameConstants;

namespace {
const std::array<std::string, 3> kDefaultStorePages = {
    "https://play.google.com/store/apps/"
    "details?id=com.orri.heartbeatacademy&referrer=utm_source%3Dstarling_diaries"
    "%26utm_campaign%3Dalso_play_1",
    "https://play.google.com/store/apps/"
    "details?id=com.orri.mysterymanor&referrer=utm_source%3Dstarling_diaries"
    "%26utm_campaign%3Dalso_play_2",
    "https://play.google.com/store/apps/details?id=com.orri.citylights&referrer=utm_source%3Dstarling_diaries"
    "%26utm_campaign%3Dalso_play_3",
};
// The working copy that settings may overwrite, while kDefaultStorePages stays as the source for
// restoreDefaults. As a function-local static it is built on first use, so callers do not depend
// on the order of static initialization.
std::array<std::string, 3>& storePages() {
    static std::array<std::string, 3> pages = kDefaultStorePages;
    return pages;
}
// The pictures of the slots shown in this run.
std::array<std::shared_ptr<engine::Sprite>, 3>& cachedPictures() {
    static std::array<std::shared_ptr<engine::Sprite>, 3> pictures;
    return pictures;
}

std::shared_ptr<engine::Texture> downloadedPicture(int slot) {
    switch (slot) {
        case 1:
            return OrriDynamic::promoTex1;
        case 2:
            return OrriDynamic::promoTex2;
        case 3:
            return OrriDynamic::promoTex3;
    }
    return nullptr;
}
// Anything other than 1 or 2 falls through to the third slot, here and in campaign, so callers
// must rule out slot 0 first, as OpenURL does.
const std::string& clickUrl(int slot) {
    return slot == 1 ? OrriDynamic::clickURL1 : slot == 2 ? OrriDynamic::clickURL2 : OrriDynamic::clickURL3;
}
const std::string& campaign(int slot) {
    return slot == 1   ? OrriDynamic::promoCampaign1
           : slot == 2 ? OrriDynamic::promoCampaign2
                       : OrriDynamic::promoCampaign3;
}

void openWebLink(const std::string& url, const std::string& what) {
    if (!engine::UrlOpener::isWebLink(url)) {
        Log::warning("also-play tile: " + what + " is not a web link and is not opened: " + url);
        return;
    }
    engine::UrlOpener::open(url);
}
}  // namespace

void PromoImageHead::describe(engine::TypeBuilder<PromoImageHead>& t) {
    t.name("PromoImageHead")
        .field("isPromo1", &PromoImageHead::isPromo1)
        .field("isPromo2", &PromoImageHead::isPromo2)
        .field("isPromo3", &PromoImageHead::isPromo3)
        .field("isBanner", &PromoImageHead::isBanner)
        .field("kiteObject", &PromoImageHead::kiteObject)
        .op("OpenURL", &PromoImageHead::OpenURL);
}
static const engine::TypeRegistrar<PromoImageHead> registrar;
// The comma expression runs the registration during static initialization and then yields true,
// which gives the constant its value.
static const bool staticsRegistered = (engine::StaticReset::add(&PromoImageHead::resetStatics), true);

// If several flags are set, the lowest slot wins: isPromo1 and isPromo3 together give 1.
int PromoImageHead::slot() const { return isPromo1 ? 1 : isPromo2 ? 2 : isPromo3 ? 3 : 0; }

std::string PromoImageHead::storePage(int slot) {
    return slot >= 1 && slot <= 3 ? storePages()[static_cast<size_t>(slot - 1)] : std::string();
}

// The name "promoStorePage2" matches at i = 2 and replaces entry 1. The value is stored as given;
// whether it is a web link is checked at the tap. False tells the caller that the name is not one
// of these settings.
bool PromoImageHead::applySetting(const std::string& name, const std::string& value) {
    for (int i = 1; i <= 3; ++i)
        if (name == "promoStorePage" + std::to_string(i)) {
            storePages()[static_cast<size_t>(i - 1)] = value;
            return true;
        }
    return false;
}

void PromoImageHead::restoreDefaults() { storePages() = kDefaultStorePages; }

// Releases only the cache's own references to the pictures. Store pages changed by applySetting
// stay as they are; restoreDefaults handles those.
void PromoImageHead::resetStatics() {
    for (auto& p : cachedPictures()) p.reset();
}

// Returns false and changes nothing when the picture or the raw image is missing, which lets
// update cache only pictures that were really put on a tile.
bool PromoImageHead::showPicture(const std::shared_ptr<engine::Sprite>& picture) {
    if (!picture || !kiteImage) return false;
    kiteImage->texture = picture;
    // A container hidden while the tile had no picture shows again with it.
    if (kiteObject) kiteObject->setActive(true);
    return true;
}

void PromoImageHead::hideContainer() {
    if (kiteObject) kiteObject->setActive(false);
}

void PromoImageHead::start() {
    kiteImage = gameObject()->getComponentInChildren<engine::RawImage>(true);
    if (!kiteImage) Log::error("also-play tile: " + gameObject()->path() + " has no raw image");
    // A banner deactivates the object two levels above it; with no parent or no grandparent this
    // step does nothing.
    if (isBanner) {
        engine::GameObject* parent = gameObject()->parent();
        if (engine::GameObject* grandparent = parent ? parent->parent() : nullptr)
            grandparent->setActive(false);
    }
    const int n = slot();
    // Must come before the texture check below, or a tile with a cached picture would be hidden
    // first. An empty cache entry is simply refused by showPicture.
    if (n > 0) showPicture(cachedPictures()[static_cast<size_t>(n - 1)]);
    if (!kiteImage || !kiteImage->texture) hideContainer();
}

void PromoImageHead::update() {
    // The swap is done once per tile: the flag set at the end turns later frames into an immediate
    // return.
    if (imageChanged) return;
    if (OrriDynamic::bUrlLoad) bHasNewTexture = true;
    if (!bHasNewTexture) return;
    const int n = slot();
    // The else branch takes tiles without a slot, and also the case where bHasNewTexture was set
    // from outside while bUrlLoad is still false.
    if (n > 0 && OrriDynamic::bUrlLoad) {
        if (auto texture = downloadedPicture(n)) {
            auto picture = engine::ImageCodec::makeSprite(texture, "AlsoPlay" + std::to_string(n));
            if (showPicture(picture)) cachedPictures()[static_cast<size_t>(n - 1)] = picture;
        }
    } else {
        hideContainer();
    }
    // Covers a slot whose download or sprite is missing. A picture that start took from the cache
    // is still on the raw image then, so the container stays visible.
    if (!kiteImage || !kiteImage->texture) hideContainer();
    imageChanged = true;
}

void PromoImageHead::OpenURL() {
    // Checked before anything else, so an offline tap shows the alert and neither opens a link nor
    // reports an event.
    if (!engine::Engine::current().device().networkReachable) {
        engine::NativeAlerts::show("NO INTERNET CONNECTION.",
                                   "YOU ARE NOT CONNECTED TO INTERNET. TRY AGAIN LATER.", "OK");
        return;
    }
    const int n = slot();
    if (OrriDynamic::bUrlLoad) {
        if (n == 0) return;  // a banner without a slot
        // The event below is logged whether or not the link passes the web link check, so it
        // counts taps and not opened pages.
        openWebLink(clickUrl(n), "the configured link of slot " + std::to_string(n));
        const auto* dates = launch::DateMaster::instance();
        OrriEventLog::LogAnalyticsEvent(
            AnalyticsEvents::ALSO_PLAY_HOMESCREEN,
            AnalyticsParams()
                .text("chapter_name", GameConstants::getStoryName())
                .integer("current_level_played", GameConstants::currentChapterNumber())
                .integer("slot", n)
                .integer("session", GameConstants::sessionCount())
                .real("days_since_install", dates ? dates->returnDays() : 1)
                .text("campaign_id", campaign(n)));
        return;
    }
    openWebLink(storePage(n), "the built-in store page of slot " + std::to_string(n));
}

}  // namespace services
