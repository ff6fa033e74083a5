/*
 * Collects named text, integer and real values for one analytics event through calls that can be
 * chained.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnalyticsSdk.h"

namespace services {

// Builds an ordered parameter list for an analytics event.
class AnalyticsParams {
  public:
    AnalyticsParams& text(const std::string& name, const std::string& value);
    AnalyticsParams& integer(const std::string& name, int64_t value);
    AnalyticsParams& real(const std::string& name, double value);

    const std::vector<platform::AnalyticsParameter>& list() const { return list_; }
    // Lets a builder be passed straight to OrriEventLog::LogAnalyticsEvent. The reference is valid
    // only while the builder lives.
    operator const std::vector<platform::AnalyticsParameter>&() const { return list_; }
    size_t size() const { return list_.size(); }

  private:
    std::vector<platform::AnalyticsParameter> list_;
};

}  // namespace services
