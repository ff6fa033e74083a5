/*
 * Shows one cached picture per start and opens its link on a tap. The start step needs a picture
 * handled in this run, then showKite reads the file of the stored next index, decodes it, hands it
 * to the raw image and moves the stored index on. The tap works from shownIndex_ and kiteClickURL,
 * which showKite fills in, so it refers to the picture on screen and not to the next one. Both
 * events go to analytics through one helper.
 */
#include "services/promo/KiteHeadImage.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/RawImage.h"
#include "launch/DateMaster.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "services/promo/KiteCaching.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace services {

using engine::Log;
using state::GameConstants;
using state::Prefs;

namespace {
void report(int slot, const std::string& imageUrl, const std::string& action) {
    const auto* dates = launch::DateMaster::instance();
    OrriEventLog::LogAnalyticsEvent(
        AnalyticsEvents::KITE_ENDSCREEN,
        AnalyticsParams()
            .text("chapter_name", GameConstants::getStoryName())
            .integer("current_level_played", GameConstants::currentChapterNumber())
            .integer("slot", slot)
            .text("image_url", imageUrl)
            .integer("session", GameConstants::sessionCount())
            .real("days_since_install", dates ? dates->returnDays() : 1)
            .text("action", action));
}

// The index to show: the stored next index, back to 0 past the last picture.
int currentIndex() {
    // With 3 pictures, a stored 3 is greater than 2 and becomes 0. With a count of 0 the limit is
    // -1, so the result is 0 as well, and the caller finds out from the file check whether a
    // picture exists.
    int i = Prefs::getInt(KiteCaching::currentKiteCountKey, 0);
    if (i > Prefs::getInt(KiteCaching::kiteCountKey, 0) - 1 || i < 0) i = 0;
    return i;
}
}  // namespace

void KiteHeadImage::describe(engine::TypeBuilder<KiteHeadImage>& t) {
    t.name("KiteHeadImage")
        .field("kiteObject", &KiteHeadImage::kiteObject)
        .op("showKite", &KiteHeadImage::showKite)
        .op("OpenURL", &KiteHeadImage::OpenURL);
}
static const engine::TypeRegistrar<KiteHeadImage> registrar;

void KiteHeadImage::hideContainer() {
    if (kiteObject) kiteObject->setActive(false);
}

void KiteHeadImage::onEnable() { externalLinkclicked = false; }

// Losing focus sets the flag and regaining it clears it, so a tap after the player returns is
// reported again.
void KiteHeadImage::onApplicationFocus(bool focused) { externalLinkclicked = !focused; }

void KiteHeadImage::start() {
    kiteImage = gameObject()->getComponent<engine::RawImage>();
    if (!KiteCaching::kiteLoaded) {
        hideContainer();
        return;
    }
    showKite();
}

void KiteHeadImage::showKite() {
    const int i = currentIndex();
    const std::string file = KiteCaching::kiteFile(i);
    if (!engine::Files::fileExists(file)) {
        hideContainer();
        return;
    }
    std::string bytes, error;
    std::shared_ptr<engine::Sprite> picture;
    // A failed read leaves picture null, and reading and decoding share one error text, so the
    // single check below covers both.
    if (engine::Files::readAll(file, bytes, error))
        picture = engine::ImageCodec::decodeSprite(bytes, "HouseAd" + std::to_string(i), error);
    if (!picture || !kiteImage) {
        Log::warning("house ads: picture " + std::to_string(i) +
                     " cannot be shown: " + (kiteImage ? error : "the house ad has no raw image"));
        hideContainer();
        return;
    }
    kiteImage->texture = picture;
    kiteClickURL = Prefs::getString(KiteCaching::clickUrlKey(i), "");
    // Stored only after the picture is set, so a failed attempt does not use up a turn. The value
    // may equal the count; currentIndex folds it back to 0 on the next read.
    Prefs::setInt(KiteCaching::currentKiteCountKey, i + 1);
    shownIndex_ = i;
    report(i + 1, Prefs::getString(KiteCaching::imageUrlKey(i), ""), "shown");
}

void KiteHeadImage::OpenURL() {
    if (shownIndex_ < 0) return;  // nothing is shown
    // Only the report is limited by the flag: a second tap before focus returns still reaches the
    // link below.
    if (!externalLinkclicked) {
        // The picture shown (the stored next index has moved on already).
        report(shownIndex_ + 1, Prefs::getString(KiteCaching::imageUrlKey(shownIndex_), ""), "tap");
        externalLinkclicked = true;
    }
    if (!engine::UrlOpener::isWebLink(kiteClickURL)) {
        Log::warning("house ads: the picture's link is not a web link and is not opened: " + kiteClickURL);
        return;
    }
    engine::UrlOpener::open(kiteClickURL);
}

}  // namespace services
