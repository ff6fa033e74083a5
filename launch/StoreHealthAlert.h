#pragma once
#include <string>

namespace launch {

// Tells the player when progress cannot be saved: the first write the store refuses in a launch opens a
// native alert in the player's language (texts looked up when it opens); later refusals are only logged
// by the store. Installed on the running engine's store by the preloader at each launch.
class StoreHealthAlert {
  public:
    static inline const std::string titleKey = "SAVE_FAILED_TITLE";
    static inline const std::string messageKey = "SAVE_FAILED_MESSAGE";

    static void install();
    static bool shownThisLaunch() { return shown_; }
    static void resetStatics() { shown_ = false; }

  private:
    static void onWriteRefused();
    static inline bool shown_ = false;
};

}  // namespace launch
