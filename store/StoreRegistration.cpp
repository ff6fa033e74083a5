#include "store/StoreRegistration.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "store/PassRewardScript.h"
#include "store/PopupScript.h"
#include "store/WaVTimer.h"

namespace store {

void registerStore() {
    using engine::ComponentRegistry;

    ComponentRegistry::add<PassRewardScript>("PassRewardScript")
        .field("TimeKeeper", &PassRewardScript::TimeKeeper)
        .field("movesTimerText", &PassRewardScript::movesTimerText)
        .op("resetValues", &PassRewardScript::resetValues)
        .op("FreePasses", &PassRewardScript::FreePasses);
    ComponentRegistry::add<WaVTimer>("WaVTimer")
        .field("hour", &WaVTimer::hour)
        .field("minute", &WaVTimer::minute)
        .field("sec", &WaVTimer::sec);
    ComponentRegistry::add<PopupScript>("PopupScript")
        .field("vtype", &PopupScript::vtype)
        .field("popupText", &PopupScript::popupText);
}

}  // namespace store
