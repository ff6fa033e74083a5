#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// The answers of the local SDKs. A real SDK answers on a later frame, never inside the call that asked;
// the local implementations post their answers here and the queue delivers them from an engine frame
// hook: at the earliest on the frame after the one that posted, and not before the given delay of
// unscaled time has passed.
//
// Held answers stay queued: the service has done its work (a purchase is recorded as paid) and the game
// has not heard of it yet. A new process (Platform::reset) drops what is still queued, as a kill does.
class SdkCallbacks {
  public:
    // owner: the SDK object that answers; cancel(owner) drops its answers when it goes away.
    static void post(const void* owner, std::function<void()> answer, float delaySeconds = 0);
    static void cancel(const void* owner);
    static void setHeld(bool held);
    static bool held();
    static size_t pending();
    static void reset();
};

}  // namespace platform
