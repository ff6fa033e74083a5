#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/TypeRegistry.h"

namespace services {

// The house-ad cache: downloads the pictures listed under "ingame_multi_promo" of the configuration
// document into files of the persistent data folder, with their addresses in the persistent store, so the
// end screen can show them offline. A pass runs when the object starts, after every screen load and on
// CheckForKite; only pictures whose address changed are fetched. Pictures stored by an earlier run are
// shown even when this run cannot reach the configuration (offline).
//
// Bounds: at most maxKites entries are taken from the list; a picture larger than maxKiteBytes, or one
// that does not decode, is dropped (logged, nothing stored); files and keys of indexes no longer listed
// are deleted once the list has been read. Only one pass runs at a time; a request during a pass runs one
// more pass after it. The picture's link is not fetched at download time (nothing of its answer would be
// used); it is opened only when the player taps the picture.
//
// Long-lived: the first copy moves to the persistent scene; a copy created later removes its own object.
class KiteCaching : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<KiteCaching>& t);
    static constexpr int maxKites = 10;
    static constexpr size_t maxKiteBytes = 2 * 1024 * 1024;
    static inline const std::string kiteCountKey = "kiteCount";
    static inline const std::string currentKiteCountKey = "currentkitecount";
    static std::string imageUrlKey(int index) { return "kite_image_url" + std::to_string(index); }
    static std::string clickUrlKey(int index) { return "kite_click_url" + std::to_string(index); }
    // The picture file of an index (PNG bytes).
    static std::string kiteFile(int index);

    static inline KiteCaching* kite = nullptr;
    // At least one entry was handled in this run, so stored pictures may be shown.
    static inline bool kiteLoaded = false;
    // Pictures encoded in this run, by index.
    std::map<int, std::string> savedKites;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void CheckForKite();
    bool passRunning() const { return running_; }
    static void resetStatics();

  private:
    void requestPass();
    engine::Routine FetchDynamickite();
    void prune(int count);

    bool duplicate_ = false;
    bool running_ = false;
    bool again_ = false;
    engine::Subscription sceneListener_;
};

}  // namespace services
