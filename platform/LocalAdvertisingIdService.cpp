/*
 * Answers a fetch directly inside the call, with tracking not limited.
 */
#include "platform/LocalAdvertisingIdService.h"

namespace platform {

void LocalAdvertisingIdService::fetch(std::function<void(const std::string& id, bool limitTracking)> done) {
    done(id, false);
}

}  // namespace platform
