/*
 * Turns each logging call into a line for the log and an action that calls the SDK, and gives both
 * to dispatch. When OrriAnalyticsStartup has found the SDK usable, dispatch runs them at once;
 * otherwise it queues them there. The public functions differ in the SDK call they wrap and in how
 * they describe it. Names and values are copied into the action, since the caller's references may
 * be gone when it runs.
 */
#include "services/analytics/OrriEventLog.h"

#include <functional>

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "platform/Platform.h"
#include "services/analytics/OrriAnalyticsStartup.h"

namespace services {
namespace {

// Text a = x followed by real b = 1.5 gives "a=x, b=1.500000", because std::to_string writes six
// decimals. An empty list gives an empty string.
std::string listParameters(const std::vector<platform::AnalyticsParameter>& parameters) {
    std::string out;
    for (const auto& p : parameters) {
        if (!out.empty()) out += ", ";
        out += p.name + "=";
        // Text is tried first, then integer. The final std::get<double> throws if the value holds
        // another type, so a new type needs its own branch.
        if (auto* s = std::get_if<std::string>(&p.value))
            out += *s;
        else if (auto* i = std::get_if<int64_t>(&p.value))
            out += std::to_string(*i);
        else
            out += std::to_string(std::get<double>(p.value));
    }
    return out;
}

// Runs the action now when the SDK is usable (after everything that was waiting), else queues it.
void dispatch(const std::string& what, std::function<void()> action) {
    if (OrriAnalyticsStartup::DependenciesChecked) {
        // Calls queued earlier may not have been run by update yet; running them first keeps this
        // one from overtaking them.
        OrriAnalyticsStartup::runPending();
        engine::Log::info("analytics: " + what);
        action();
    } else {
        // The text is built now but logged when the call is sent, so a waiting or dropped call
        // leaves no such line.
        OrriAnalyticsStartup::enqueue([what, action = std::move(action)] {
            engine::Log::info("analytics: " + what);
            action();
        });
    }
}

}  // namespace

void OrriEventLog::LogAnalyticsEvent(const std::string& event, const std::string& parameter, int64_t value) {
    platform::AnalyticsParameter p{parameter, value};
    dispatch("event " + event + " (" + listParameters({p}) + ")",
             [event, p] { platform::Platform::analytics().logEvent(event, p); });
}

void OrriEventLog::LogAnalyticsEvent(const std::string& event, const std::string& parameter,
                                     const std::string& value) {
    platform::AnalyticsParameter p{parameter, value};
    dispatch("event " + event + " (" + listParameters({p}) + ")",
             [event, p] { platform::Platform::analytics().logEvent(event, p); });
}

void OrriEventLog::LogAnalyticsEvent(const std::string& event,
                                     const std::vector<platform::AnalyticsParameter>& parameters) {
    dispatch("event " + event + " (" + listParameters(parameters) + ")",
             [event, parameters] { platform::Platform::analytics().logEvent(event, parameters); });
}

void OrriEventLog::LogAnalyticsEvent(const std::string& event) {
    dispatch("event " + event, [event] { platform::Platform::analytics().logEvent(event); });
}

void OrriEventLog::UserProperty(const std::string& name, int64_t value) {
    // std::to_string yields a std::string, so this picks the text version below and does not call
    // itself.
    UserProperty(name, std::to_string(value));
}

void OrriEventLog::UserProperty(const std::string& name, const std::string& value) {
    dispatch("user property " + name + " = " + value,
             [name, value] { platform::Platform::analytics().setUserProperty(name, value); });
}

void OrriEventLog::describe(engine::TypeBuilder<OrriEventLog>& t) {
    t.name("OrriEventLog");
    t.op("LogAnalyticsEvent", [](std::string e) { LogAnalyticsEvent(e); });
    t.op("LogAnalyticsEventText",
         [](std::string e, std::string p, std::string v) { LogAnalyticsEvent(e, p, v); });
    t.op("LogAnalyticsEventInt", [](std::string e, std::string p, int v) { LogAnalyticsEvent(e, p, v); });
    t.op("UserProperty", [](std::string n, std::string v) { UserProperty(n, v); });
    t.op("UserPropertyInt", [](std::string n, int v) { UserProperty(n, v); });
}
static const engine::TypeRegistrar<OrriEventLog> registrar;

}  // namespace services
