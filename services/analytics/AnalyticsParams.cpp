/*
 * Appends one named value per call and returns the builder itself, so calls chain and the list
 * keeps call order; a repeated name is added again, not replaced.
 */
#include "services/analytics/AnalyticsParams.h"

namespace services {

AnalyticsParams& AnalyticsParams::text(const std::string& name, const std::string& value) {
    list_.push_back({name, value});
    return *this;
}

AnalyticsParams& AnalyticsParams::integer(const std::string& name, int64_t value) {
    list_.push_back({name, value});
    return *this;
}

AnalyticsParams& AnalyticsParams::real(const std::string& name, double value) {
    list_.push_back({name, value});
    return *this;
}

}  // namespace services
