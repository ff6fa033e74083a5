#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class GameObject;
}

namespace screens {

// The update prompt of the story list. On "GameUpdated" it shows itself once per launch while the server
// announces a newer version than the installed one, at most at three launches per announced version
// ("UpdateCounter" + the installed version counts them).
class UpdatePopupScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<UpdatePopupScript>& t);
    static inline const std::string updateCounterPrefix = "UpdateCounter";
    static inline const std::string referrer = "utm_source%3Dupdate_popup";

    // --- scene fields ---
    engine::GameObject* updatePopup = nullptr;

    // --- controls ---
    void updateNowHandler();
    void updateLaterHandler();

    // The "GameUpdated" handler; the newest version comes from the stored tunable, not from the event.
    void onGameUpdated(int newestVersion);

    void onEnable() override;
    void onDisable() override;

    // The game's store page with the update prompt's referrer.
    static std::string storePageWithReferrer();

  private:
    void setPopupActive(bool active);
    engine::Subscription listener_;
};

}  // namespace screens
