#include "platform/Platform.h"

#include "platform/LocalAnalyticsSdk.h"

namespace platform {
namespace {
std::unique_ptr<AnalyticsSdk>& analyticsSlot() {
    static std::unique_ptr<AnalyticsSdk> sdk;
    return sdk;
}
}  // namespace

AnalyticsSdk& Platform::analytics() {
    auto& slot = analyticsSlot();
    if (!slot) slot = std::make_unique<LocalAnalyticsSdk>("");
    return *slot;
}
void Platform::setAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { analyticsSlot() = std::move(sdk); }
void Platform::reset() { analyticsSlot().reset(); }

}  // namespace platform
