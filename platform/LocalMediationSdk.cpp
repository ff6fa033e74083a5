#include "platform/LocalMediationSdk.h"

#include "engine/Log.h"

namespace platform {

void LocalMediationSdk::setConsent(bool given) {
    engine::Log::info(std::string("mediation sdk: consent ") + (given ? "given" : "refused"));
    consent = given ? 1 : 0;
}

}  // namespace platform
