#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnalyticsSdk.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

// The analytics transport. Every call becomes one SDK call; until the SDK has reported that it is usable
// (OrriAnalyticsStartup) the calls wait in order and are sent in one burst when it is. Values are taken
// at the moment of the call.
class OrriEventLog {
  public:
    static void describe(engine::TypeBuilder<OrriEventLog>& t);
    static void LogAnalyticsEvent(const std::string& event, const std::string& parameter, int64_t value);
    static void LogAnalyticsEvent(const std::string& event, const std::string& parameter,
                                  const std::string& value);
    static void LogAnalyticsEvent(const std::string& event,
                                  const std::vector<platform::AnalyticsParameter>& parameters);
    static void LogAnalyticsEvent(const std::string& event);
    // The property is set to the value written in decimal.
    static void UserProperty(const std::string& name, int64_t value);
    static void UserProperty(const std::string& name, const std::string& value);
};

}  // namespace services
