#pragma once
#include <memory>

#include "platform/AnalyticsSdk.h"

namespace platform {

// The SDKs of the running game. The app installs the local implementations; tests install their own.
class Platform {
public:
    static AnalyticsSdk& analytics();
    static void setAnalytics(std::unique_ptr<AnalyticsSdk> sdk);
    static void reset();
};

}  // namespace platform
