#pragma once
#include "platform/AdSdk.h"

namespace platform {

// Local mediation SDK: remembers the consent it was told.
class LocalMediationSdk : public MediationSdk {
  public:
    void setConsent(bool given) override;
    int consent = -1;  // -1 never told, 0 refused, 1 given
};

}  // namespace platform
