#pragma once
#include <string>

#include "platform/AdSdk.h"

namespace platform {

// Local advertising-identifier service: a fixed identifier from its settings.
class LocalAdvertisingIdService : public AdvertisingIdService {
  public:
    std::string id = "00000000-0000-4000-8000-000000000000";
    void fetch(std::function<void(const std::string& id, bool limitTracking)> done) override;
};

}  // namespace platform
