#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One event parameter: text, 64-bit integer or double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// The analytics SDK as the game uses it.
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    // Starts the dependency check; done receives the status ("available" when the SDK is usable).
    virtual void checkAndFixDependencies(std::function<void(const std::string& status)> done) = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParameter& parameter) = 0;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace platform
