/*
 * Makes the module's static functions callable by name and registers what must be reset between
 * engine runs. The initialiser at the end queues registerServices with the type registry during
 * static initialisation, and registerServices then calls the three helpers. An operation is named
 * by its class, a dot and the operation, and has one fixed signature, so an overloaded function
 * appears under several names. The lambdas keep no state and pass their arguments on.
 */
#include "services/ServicesRegistration.h"

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "services/FtueEvents.h"
#include "services/GameServicesHelper.h"
#include "services/MiscEconomyScript.h"
#include "services/MiscEventsScript.h"
#include "services/OrriPNSAndroid.h"
#include "services/analytics/OrriAnalyticsStartup.h"
#include "services/analytics/OrriEventLog.h"

namespace services {
namespace {
using engine::OperationRegistry;

// OrriAnalyticsStartup and OrriEventLog list the same operations in their describe methods, so a
// changed name or signature concerns both places.
void registerAnalytics() {
    // The flag is read inside the lambda, so each call returns its current value and not the one
    // at registration.
    OperationRegistry::add("OrriAnalyticsStartup.DependenciesChecked", std::function<bool()>([] {
                               return OrriAnalyticsStartup::DependenciesChecked.load();
                           }));
    OperationRegistry::add("OrriAnalyticsStartup.IsInited",
                           std::function<bool()>([] { return OrriAnalyticsStartup::IsInited.load(); }));
    // The cast to int cannot overflow, because enqueue refuses calls once maxPending, 10000, are
    // waiting.
    OperationRegistry::add("OrriAnalyticsStartup.pendingCount", std::function<int()>([] {
                               return static_cast<int>(OrriAnalyticsStartup::pendingCount());
                           }));

    OperationRegistry::add(
        "OrriEventLog.LogAnalyticsEvent",
        std::function<void(std::string)>([](std::string e) { OrriEventLog::LogAnalyticsEvent(e); }));
    OperationRegistry::add(
        "OrriEventLog.LogAnalyticsEventText",
        std::function<void(std::string, std::string, std::string)>(
            [](std::string e, std::string p, std::string v) { OrriEventLog::LogAnalyticsEvent(e, p, v); }));
    // LogAnalyticsEvent is overloaded, so its address alone would not say which version is meant.
    // The int argument picks the int64_t version and is widened; the three strings of the
    // operation above pick the text version.
    OperationRegistry::add(
        "OrriEventLog.LogAnalyticsEventInt",
        std::function<void(std::string, std::string, int)>(
            [](std::string e, std::string p, int v) { OrriEventLog::LogAnalyticsEvent(e, p, v); }));
    OperationRegistry::add("OrriEventLog.UserProperty",
                           std::function<void(std::string, std::string)>(
                               [](std::string n, std::string v) { OrriEventLog::UserProperty(n, v); }));
    OperationRegistry::add("OrriEventLog.UserPropertyInt",
                           std::function<void(std::string, int)>(
                               [](std::string n, int v) { OrriEventLog::UserProperty(n, v); }));
}

// Adds no operations, only the reset of the static state of GameServicesHelper.
void registerAchievements() { engine::StaticReset::add(&GameServicesHelper::resetStatics); }

void registerBuilders() {
    OperationRegistry::add(
        "MiscEconomyScript.SpendCoinsFunction",
        std::function<bool(std::string, std::string, int)>([](std::string key, std::string item, int story) {
            return MiscEconomyScript::SpendCoinsFunction(key, item, story);
        }));
    // The function takes its strings by const reference, while the registered signature holds
    // plain values: type, balance, item, in that order.
    OperationRegistry::add(
        "MiscEventsScript.outOfCoinsMovesPopupShown",
        std::function<void(std::string, int, std::string)>([](std::string t, int b, std::string i) {
            MiscEventsScript::outOfCoinsMovesPopupShown(t, b, i);
        }));
    OperationRegistry::add("MiscEventsScript.outOfCoinsMovesPopupAction",
                           std::function<void(std::string, std::string)>([](std::string t, std::string a) {
                               MiscEventsScript::outOfCoinsMovesPopupAction(t, a);
                           }));
    // There are no string references to adapt here, so the function's address is registered
    // directly; chapterEndEvents, which takes a plain int, is passed the same way.
    OperationRegistry::add("MiscEventsScript.outOfTimePopupHiddenObject",
                           &MiscEventsScript::outOfTimePopupHiddenObject);
    OperationRegistry::add(
        "MiscEventsScript.abandonLevel",
        std::function<void(std::string)>([](std::string s) { MiscEventsScript::abandonLevel(s); }));
    OperationRegistry::add("MiscEventsScript.rateThis", std::function<void(std::string, std::string, int)>(
                                                            [](std::string t, std::string a, int r) {
                                                                MiscEventsScript::rateThis(t, a, r);
                                                            }));
    OperationRegistry::add("MiscEventsScript.rewardedVideo",
                           std::function<void(std::string, std::string, int, std::string)>(
                               [](std::string t, std::string s, int v, std::string src) {
                                   MiscEventsScript::rewardedVideo(t, s, v, src);
                               }));
    OperationRegistry::add("MiscEventsScript.chapterEndEvents", &MiscEventsScript::chapterEndEvents);
    OperationRegistry::add("FtueEvents.sendOnce", std::function<bool(std::string)>(
                                                      [](std::string e) { return FtueEvents::sendOnce(e); }));
    OperationRegistry::add("FtueEvents.wasSent", std::function<bool(std::string)>(
                                                     [](std::string e) { return FtueEvents::wasSent(e); }));
}

}  // namespace

void registerServices() {
    engine::StaticReset::add(&OrriAnalyticsStartup::resetStatics);
    // OrriPNSAndroid declares no reset of its own and its describe names none, so the inherited
    // one is registered here.
    engine::StaticReset::add(&OrriPNSAndroid::resetStatics);
    registerAnalytics();
    registerBuilders();
    registerAchievements();
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerServices), true);

}  // namespace services
