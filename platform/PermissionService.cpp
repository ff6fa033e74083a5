/*
 * Decides permission requests from a flag and delivers each answer through SdkCallbacks.
 */
#include "platform/PermissionService.h"

#include "platform/SdkCallbacks.h"

namespace platform {

LocalPermissionService::~LocalPermissionService() { SdkCallbacks::cancel(this); }

void LocalPermissionService::request(const std::string& permission, std::function<void(bool granted)> done) {
    const bool grant = !refuseRequests;
    // Recorded at once, so isGranted is true before done runs. A refusal leaves earlier grants in
    // place.
    if (grant) granted.insert(permission);
    SdkCallbacks::post(this, [done, grant] {
        if (done) done(grant);
    });
}

}  // namespace platform
