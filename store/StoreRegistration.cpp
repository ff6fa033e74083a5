#include "store/StoreRegistration.h"

#include <functional>

#include "ads/OrriAdHelper.h"
#include "ads/OrriPermissionHelper.h"
#include "endscreen/EndScreenScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "screens/OrriBackButtonHelper.h"
#include "screens/PauseScript.h"
#include "state/GameConstants.h"
#include "store/OrriIAPHelper.h"
#include "store/PassRewardScript.h"
#include "store/PopupScript.h"
#include "store/StoreScript.h"
#include "store/StoreUIScript.h"
#include "store/WaVTimer.h"

namespace store {

void registerStore() {
    // The screens' hooks for the ad manager and the consent popup.
    screens::OrriBackButtonHelper::permissionPopupShowing = [] {
        return ads::OrriPermissionHelper::isPermissionPopupShowing;
    };
    endscreen::EndScreenScript::showRewardedVideo = &ads::OrriAdHelper::ShowRewardedVideo;
    ads::OrriAdHelper::setRewardHook(state::GameConstants::RVP_EndScreenDouble, [] {
        if (auto* end = endscreen::EndScreenScript::instance()) end->doubleRewardGranted();
    });
    screens::PauseScript::leaveGameScene = [] {
        ads::OrriAdHelper::isGameSceneOn = false;
        ads::OrriAdHelper::CheckForInterstitial();
    };
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerStore), true);

}  // namespace store
