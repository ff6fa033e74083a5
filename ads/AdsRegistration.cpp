/*
 * Publishes the ad manager's entry points and two of its session values, plus the consent popup's
 * flag, in the operation registry under string names. Callers that know only a name reach the same
 * statics that C++ code uses. The initialiser at the bottom queues registerAds during static
 * initialisation, so linking this code in is enough to have it queued.
 */
#include "ads/AdsRegistration.h"

#include <functional>

#include "ads/AdCountdown.h"
#include "ads/OrriAdHelper.h"
#include "ads/OrriPermissionHelper.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace ads {

void registerAds() {
    using engine::OperationRegistry;

    // The strings come by value to match the registered signature; the manager takes them by const
    // reference.
    OperationRegistry::add(
        "OrriAdHelper.ShowRewardedVideo",
        std::function<void(std::string, std::string)>([](std::string placement, std::string location) {
            OrriAdHelper::ShowRewardedVideo(placement, location);
        }));
    OperationRegistry::add("OrriAdHelper.CheckForInterstitial",
                           std::function<void()>(&OrriAdHelper::CheckForInterstitial));
    OperationRegistry::add("OrriAdHelper.shouldShowInterstitial",
                           std::function<bool()>(&OrriAdHelper::shouldShowInterstitial));
    OperationRegistry::add("OrriAdHelper.RemoveBannerAds",
                           std::function<void()>(&OrriAdHelper::RemoveBannerAds));
    // Getter and setter share a name, the setter's ending in " =". Both touch the static when
    // called, so a read gives the present value, not the one at registration.
    OperationRegistry::add("OrriAdHelper.interstitialTimer",
                           std::function<float()>([] { return OrriAdHelper::interstitialTimer; }));
    OperationRegistry::add("OrriAdHelper.interstitialTimer =",
                           std::function<void(float)>([](float v) { OrriAdHelper::interstitialTimer = v; }));
    OperationRegistry::add("OrriAdHelper.isGameSceneOn",
                           std::function<bool()>([] { return OrriAdHelper::isGameSceneOn; }));
    OperationRegistry::add("OrriAdHelper.isGameSceneOn =",
                           std::function<void(bool)>([](bool v) { OrriAdHelper::isGameSceneOn = v; }));
    OperationRegistry::add("OrriPermissionHelper.isPermissionPopupShowing", std::function<bool()>([] {
                               return OrriPermissionHelper::isPermissionPopupShowing;
                           }));
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerAds), true);

}  // namespace ads
