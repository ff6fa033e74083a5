/*
 * Links the store's failure listener to one alert per launch, using a session flag to drop later
 * refusals.
 */
#include "launch/StoreHealthAlert.h"

#include "engine/Engine.h"
#include "localization/Notice.h"

namespace launch {

void StoreHealthAlert::install() {
    engine::Engine::current().store().setFailureListener(
        [](const std::string& /*key*/, const std::string& /*error*/) { onWriteRefused(); });
}

void StoreHealthAlert::onWriteRefused() {
    if (session.shown) return;
    // Set before the alert opens, so a refusal that arrives while it is opening cannot open a
    // second one.
    session.shown = true;
    localization::Notice::show(titleKey, messageKey);
}

}  // namespace launch
