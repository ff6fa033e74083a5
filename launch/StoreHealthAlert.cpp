#include "launch/StoreHealthAlert.h"

#include "engine/Engine.h"
#include "localization/Notice.h"

namespace launch {

void StoreHealthAlert::install() {
    engine::Engine::current().store().setFailureListener(
        [](const std::string& /*key*/, const std::string& /*error*/) { onWriteRefused(); });
}

void StoreHealthAlert::onWriteRefused() {
    if (shown_) return;
    shown_ = true;
    localization::Notice::show(titleKey, messageKey);
}

}  // namespace launch
