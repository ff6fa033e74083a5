#pragma once
#include <string>
#include <vector>

#include "platform/AnalyticsSdk.h"

namespace platform {

// The analytics SDK of this build: it answers the readiness check as configured and appends every event
// and user property, typed and in order, to a JSON-lines file that an operator can read.
class LocalAnalyticsSdk : public AnalyticsSdk {
  public:
    enum class Readiness { Succeed, Fail, Late };
    struct Record {
        bool isEvent = true;
        std::string name;
        std::vector<AnalyticsParameter> parameters;  // for a user property: one text parameter "value"
    };

    // The check completes on the first frame (Succeed), with status "unavailable" (Fail), or after
    // lateSeconds of frame time (Late).
    LocalAnalyticsSdk(std::string logPath, Readiness readiness = Readiness::Succeed, float lateSeconds = 3);
    ~LocalAnalyticsSdk() override;

    void checkAndFixDependencies(std::function<void(const std::string& status)> done) override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const AnalyticsParameter& parameter) override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void setUserProperty(const std::string& name, const std::string& value) override;

    const std::vector<Record>& records() const { return records_; }
    const std::string& logPath() const { return logPath_; }

    static Readiness parseReadiness(const std::string& text);

  private:
    void append(Record record);

    std::string logPath_;
    Readiness readiness_;
    float lateSeconds_;
    int hook_ = 0;
    std::vector<Record> records_;
};

}  // namespace platform
