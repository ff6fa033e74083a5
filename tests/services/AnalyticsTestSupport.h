#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/LocalAnalyticsSdk.h"
#include "platform/Platform.h"
#include "services/analytics/OrriAnalyticsStartup.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Installs a local analytics SDK (no log file) and returns it; the platform owns it.
inline platform::LocalAnalyticsSdk* installAnalytics(
    platform::LocalAnalyticsSdk::Readiness readiness = platform::LocalAnalyticsSdk::Readiness::Succeed,
    float lateSeconds = 3) {
    auto sdk = std::make_unique<platform::LocalAnalyticsSdk>("", readiness, lateSeconds);
    auto* raw = sdk.get();
    platform::Platform::setAnalytics(std::move(sdk));
    return raw;
}

// Creates an object carrying the analytics start-up component.
inline engine::GameObject* addAnalyticsStartup(TestEngine& t, const std::string& name = "Analytics") {
    engine::GameObject* go = t->createObject(name);
    go->addComponent<services::OrriAnalyticsStartup>();
    return go;
}

// A local SDK that succeeds at once, a start-up object, and the frames it takes to become ready.
inline platform::LocalAnalyticsSdk* readyAnalytics(TestEngine& t) {
    auto* sdk = installAnalytics();
    addAnalyticsStartup(t);
    t.frames(2);
    return sdk;
}

// "name=s:text", "name=i:42" or "name=d:1.5" per parameter, joined by ", ".
inline std::string describeParameters(const std::vector<platform::AnalyticsParameter>& params) {
    std::string out;
    for (const auto& p : params) {
        if (!out.empty()) out += ", ";
        out += p.name + "=";
        if (auto* s = std::get_if<std::string>(&p.value))
            out += "s:" + *s;
        else if (auto* i = std::get_if<int64_t>(&p.value))
            out += "i:" + std::to_string(*i);
        else
            out += "d:" + std::to_string(std::get<double>(p.value));
    }
    return out;
}

// "event name(params)" or "property name(value=s:...)" for every record, in order.
inline std::vector<std::string> describeRecords(const platform::LocalAnalyticsSdk& sdk) {
    std::vector<std::string> out;
    for (const auto& r : sdk.records())
        out.push_back(std::string(r.isEvent ? "event " : "property ") + r.name + "(" +
                      describeParameters(r.parameters) + ")");
    return out;
}

inline std::vector<std::string> eventNames(const platform::LocalAnalyticsSdk& sdk) {
    std::vector<std::string> out;
    for (const auto& r : sdk.records())
        if (r.isEvent) out.push_back(r.name);
    return out;
}

}  // namespace testing_support
