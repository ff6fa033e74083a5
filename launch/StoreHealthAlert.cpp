#include "launch/StoreHealthAlert.h"

#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "localization/TextLocalization.h"

namespace launch {

using localization::TextLocalization;

void StoreHealthAlert::install() {
    engine::Engine::current().store().setFailureListener(
        [](const std::string& /*key*/, const std::string& /*error*/) { onWriteRefused(); });
}

void StoreHealthAlert::onWriteRefused() {
    if (shown_) return;
    shown_ = true;
    engine::NativeAlerts::show(TextLocalization::Get(titleKey), TextLocalization::Get(messageKey),
                               TextLocalization::Get(buttonKey));
}

}  // namespace launch
