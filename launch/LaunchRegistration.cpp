/*
 * Hooks the launch module into the engine without an explicit call: a static initialiser at the
 * end queues registerLaunch with the type registry. When it runs, it hands over the static resets
 * and publishes the page addresses of LaunchSettings as named operations.
 */
#include "launch/LaunchRegistration.h"

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "launch/DateMaster.h"
#include "launch/IntroScript.h"
#include "launch/LaunchSettings.h"
#include "launch/PreloaderScript.h"
#include "launch/StoreHealthAlert.h"

namespace launch {

void registerLaunch() {
    using engine::OperationRegistry;

    // Each function puts static state back to its starting values. IntroScript also passes its
    // reset in describe; running it twice does no harm, as it only clears a flag.
    engine::StaticReset::add(&PreloaderScript::resetStatics);
    engine::StaticReset::add(&IntroScript::resetStatics);
    engine::StaticReset::add(&DateMaster::resetStatics);
    engine::StaticReset::add(&StoreHealthAlert::resetStatics);

    OperationRegistry::add("LaunchSettings.termsOfServiceUrl",
                           std::function<std::string()>([] { return LaunchSettings::termsOfServiceUrl(); }));
    // A setter has the getter's name plus " =", including the space.
    OperationRegistry::add(
        "LaunchSettings.termsOfServiceUrl =",
        std::function<void(std::string)>([](std::string v) { LaunchSettings::setTermsOfServiceUrl(v); }));
    OperationRegistry::add("LaunchSettings.privacyPolicyUrl",
                           std::function<std::string()>([] { return LaunchSettings::privacyPolicyUrl(); }));
    OperationRegistry::add(
        "LaunchSettings.privacyPolicyUrl =",
        std::function<void(std::string)>([](std::string v) { LaunchSettings::setPrivacyPolicyUrl(v); }));
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerLaunch), true);

}  // namespace launch
