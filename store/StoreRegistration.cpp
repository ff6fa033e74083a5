#include "store/StoreRegistration.h"

#include <functional>

#include "ads/OrriAdHelper.h"
#include "ads/OrriPermissionHelper.h"
#include "endscreen/EndScreenScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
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

    ComponentRegistry::add<StoreScript>("StoreScript")
        .op("BuyCoinPack_1", &StoreScript::BuyCoinPack_1)
        .op("BuyCoinPack_2", &StoreScript::BuyCoinPack_2)
        .op("BuyCoinPack_3", &StoreScript::BuyCoinPack_3)
        .op("BuyMovePack_1", &StoreScript::BuyMovePack_1)
        .op("BuyMovePack_2", &StoreScript::BuyMovePack_2)
        .op("BuyMovePack_3", &StoreScript::BuyMovePack_3);
    ComponentRegistry::add<StoreUIScript>("StoreUIScript")
        .field("coinsScreenPanel", &StoreUIScript::coinsScreenPanel)
        .field("movesScreenPanel", &StoreUIScript::movesScreenPanel)
        .field("coinsText", &StoreUIScript::coinsText)
        .field("movesText", &StoreUIScript::movesText)
        .field("storeArrowObject", &StoreUIScript::storeArrowObject)
        .field("coinArrowTransform", &StoreUIScript::coinArrowTransform)
        .field("moveArrowTransform", &StoreUIScript::moveArrowTransform)
        .field("intText", &StoreUIScript::intText)
        .field("coins1AmountText", &StoreUIScript::coins1AmountText)
        .field("coins2AmountText", &StoreUIScript::coins2AmountText)
        .field("coins3AmountText", &StoreUIScript::coins3AmountText)
        .field("coins4AmountText", &StoreUIScript::coins4AmountText)
        .field("moves1AmountText", &StoreUIScript::moves1AmountText)
        .field("moves2AmountText", &StoreUIScript::moves2AmountText)
        .field("moves3AmountText", &StoreUIScript::moves3AmountText)
        .field("moves4AmountText", &StoreUIScript::moves4AmountText)
        .field("coins1PriceText", &StoreUIScript::coins1PriceText)
        .field("coins2PriceText", &StoreUIScript::coins2PriceText)
        .field("coins3PriceText", &StoreUIScript::coins3PriceText)
        .field("moves1PriceText", &StoreUIScript::moves1PriceText)
        .field("moves2PriceText", &StoreUIScript::moves2PriceText)
        .field("moves3PriceText", &StoreUIScript::moves3PriceText)
        .field("rewardedCoins", &StoreUIScript::rewardedCoins)
        .field("rewardedMoves", &StoreUIScript::rewardedMoves)
        .op("openPanel", &StoreUIScript::openPanel)
        .op("watchAVideoCoins", &StoreUIScript::watchAVideoCoins)
        .op("watchAVideoMoves", &StoreUIScript::watchAVideoMoves)
        .op("backButtonHandler", &StoreUIScript::backButtonHandler)
        .op("closeRewardNotice", &StoreUIScript::closeRewardNotice);
    ComponentRegistry::add<OrriIAPHelper>("OrriIAPHelper");

    engine::OperationRegistry::add("StoreScript.IAP_Source",
                                   std::function<std::string()>([] { return StoreScript::IAP_Source; }));
    engine::OperationRegistry::add(
        "StoreScript.IAP_Source =",
        std::function<void(std::string)>([](std::string v) { StoreScript::IAP_Source = v; }));
    engine::OperationRegistry::add(
        "OrriIAPHelper.DynamicPrices", std::function<std::string(int)>([](int slot) {
            return slot >= 0 && slot < 6 ? OrriIAPHelper::DynamicPrices[slot] : std::string();
        }));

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

}  // namespace store
