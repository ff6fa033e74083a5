/*
 * Turns table keys into alert texts at the moment of opening; comingSoon uses the feature's key as
 * the title.
 */
#include "localization/Notice.h"

#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "localization/TextLocalization.h"

namespace localization {

void Notice::show(const std::string& titleKey, const std::string& messageKey) {
    // Get gives the key itself back when it finds no text, so the alert still opens, with the key
    // in that place.
    engine::NativeAlerts::show(TextLocalization::Get(titleKey), TextLocalization::Get(messageKey),
                               TextLocalization::Get(buttonKey));
}

void Notice::comingSoon(const std::string& featureKey) {
    engine::Log::info("notice: " + featureKey + " is coming soon");
    show(featureKey, comingSoonMessageKey);
}

}  // namespace localization
