/*
 * Keeps one instance of each SDK for the whole process and creates the local implementation when a
 * getter first finds its slot empty. A setter replaces the instance and destroys the previous one,
 * so a reference taken from a getter must not be kept across a setter call or reset. Passing null
 * to a setter empties the slot, and the next getter call builds the local implementation again.
 */
#include "platform/Platform.h"

#include "platform/LocalAdSdk.h"
#include "platform/LocalAnalyticsSdk.h"
#include "platform/LocalBillingService.h"
#include "platform/LocalPushSdk.h"
#include "platform/PurchaseSheet.h"
#include "platform/SdkCallbacks.h"
#include "platform/VideoOverlay.h"

namespace platform {
namespace {
// Pairs an interface with the local class that fills it on demand. Local must have a constructor
// that takes no arguments, and Interface needs a virtual destructor because the object is deleted
// through it.
template <class Interface, class Local>
struct Slot {
    std::unique_ptr<Interface> value;
    Interface& get() {
        if (!value) value = std::make_unique<Local>();
        return *value;
    }
};
struct Slots {
    // Not a Slot, because LocalAnalyticsSdk is built with a constructor argument; analytics() does
    // the lazy creation itself.
    std::unique_ptr<AnalyticsSdk> analytics;
    Slot<AdSdk, LocalAdSdk> ads;
    Slot<MediationSdk, LocalMediationSdk> mediation;
    Slot<AchievementsService, LocalAchievementsService> achievements;
    Slot<AdvertisingIdService, LocalAdvertisingIdService> advertisingId;
    Slot<BillingService, LocalBillingService> billing;
    Slot<PermissionService, LocalPermissionService> permissions;
    Slot<PushSdk, LocalPushSdk> push;
};
Slots& slots() {
    // Built on first use, so getters do not depend on the initialisation order of other statics.
    static Slots s;
    return s;
}
}  // namespace

AnalyticsSdk& Platform::analytics() {
    auto& slot = slots().analytics;
    if (!slot) slot = std::make_unique<LocalAnalyticsSdk>("");
    return *slot;
}
void Platform::setAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { slots().analytics = std::move(sdk); }
AdSdk& Platform::ads() { return slots().ads.get(); }
void Platform::setAds(std::unique_ptr<AdSdk> sdk) { slots().ads.value = std::move(sdk); }
MediationSdk& Platform::mediation() { return slots().mediation.get(); }
void Platform::setMediation(std::unique_ptr<MediationSdk> sdk) { slots().mediation.value = std::move(sdk); }
AchievementsService& Platform::achievements() { return slots().achievements.get(); }
void Platform::setAchievements(std::unique_ptr<AchievementsService> service) {
    slots().achievements.value = std::move(service);
}
AdvertisingIdService& Platform::advertisingId() { return slots().advertisingId.get(); }
void Platform::setAdvertisingId(std::unique_ptr<AdvertisingIdService> service) {
    slots().advertisingId.value = std::move(service);
}
PermissionService& Platform::permissions() { return slots().permissions.get(); }
void Platform::setPermissions(std::unique_ptr<PermissionService> service) {
    slots().permissions.value = std::move(service);
}
BillingService& Platform::billing() { return slots().billing.get(); }
void Platform::setBilling(std::unique_ptr<BillingService> service) {
    slots().billing.value = std::move(service);
}
void Platform::reset() {
    // The SDKs are destroyed first, while the callback queue still exists for destructors that
    // cancel their answers in it. The resets below then clear what remains. Slots stay empty until
    // a getter or setter fills them.
    slots() = Slots{};
    SdkCallbacks::reset();
    VideoOverlay::reset();
    PurchaseSheet::reset();
}
PushSdk& Platform::push() { return slots().push.get(); }
void Platform::setPush(std::unique_ptr<PushSdk> sdk) { slots().push.value = std::move(sdk); }

}  // namespace platform
