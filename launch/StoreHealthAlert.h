#pragma once
#include <string>

#include "engine/SessionValues.h"

namespace launch {

// Tells the player when progress cannot be saved: the first write the store refuses in a launch opens a
// native alert in the player's language (texts looked up when it opens); later refusals are only logged
// by the store. Installed on the running engine's store by the preloader at each launch.
class StoreHealthAlert {
  public:
    static inline const std::string titleKey = "SAVE_FAILED_TITLE";
    static inline const std::string messageKey = "SAVE_FAILED_MESSAGE";

    static void install();
    static bool shownThisLaunch() { return session.shown; }

  private:
    static void onWriteRefused();
    struct Session {
        bool shown = false;
    };
    static engine::SessionValues<Session> session;
};

inline engine::SessionValues<StoreHealthAlert::Session> StoreHealthAlert::session;

}  // namespace launch
