#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace ads {

// The data-use popup of the story list, asked once per run on the first visit until the player accepts
// it: terms of service and privacy policy links and an accept control. Accepting gives consent to the
// rewarded-video SDK and, where the ad SDK says data-protection consent applies and has no decision yet,
// shows the ad SDK's consent dialog. While it shows, the back key does nothing on the story list (the
// back-key handler asks isPermissionPopupShowing).
class OrriPermissionHelper : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<OrriPermissionHelper>& t);
    static inline const std::string locationPermission = "android.permission.ACCESS_COARSE_LOCATION";
    static inline const std::string permissionDialogShownKey = "isPermissionDialogShown";
    static inline const std::string ftueAdPermission = "ftue_ad_permission";

    // The popup is on screen (process-wide; false for every new engine).
    static inline bool isPermissionPopupShowing = false;

    // ---- scene fields ----
    engine::GameObject* permissionPopup = nullptr;
    bool PermissionPopupDisplayOn = false;

    void Accept();
    void OnTermsOfService();
    void OnPrivacyPolicy();
    // Asks the platform for the coarse-location permission.
    void ShowNativePermissionPopup();
    void HideBannerbeforePermissions();
    void ShowBannerafterPermissions();

    void start() override;

  private:
    void popupCheck();
    void afterAcceptance();
    static void adConsentDialogStep();
    void setPopupActive(bool active);
};

}  // namespace ads
