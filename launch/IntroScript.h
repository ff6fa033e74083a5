#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace launch {

// The intro screen: reports the launch (install or upgrade, sessions, install day), asks once for ad
// consent through the maker's privacy popup, handles the back key with the exit confirmation, and on
// the player's tap moves on to the story selection screen.
//
// The launch report runs once per game process; entering the screen again (back from the story list)
// only reports that the screen was shown.
class IntroScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<IntroScript>& t);
    static inline const std::string storySelectionSceneName = "ChapterSelectionScreen";
    static inline const std::string currentVersionMarker = "SD_3.5";
    static inline const std::string newUserVersionKey = "NEW_USER_VERSION";
    static constexpr int newUserVersion = 350;
    static inline const std::vector<std::string> earlierVersionMarkers = {
        "SD_1.0", "SD_1.1", "SD_1.2", "SD_1.3", "SD_1.4", "SD_1.5", "SD_1.6", "SD_1.7", "SD_2.0",
        "SD_2.1", "SD_2.2", "SD_2.3", "SD_2.4", "SD_2.5", "SD_2.6", "SD_3.3", "SD_3.4"};
    static constexpr float startGameDelay = 3.0f;
    static constexpr float consentPreloadDelay = 0.2f;

    // Scene references.
    engine::GameObject* exitGamePanel = nullptr;
    engine::GameObject* orriPrivacyPopup = nullptr;
    engine::GameObject* orriPrivacyPopupClose = nullptr;
    // Scene switches for the two timed routines: preload the ad SDK's consent dialog shortly after the
    // screen starts; move on by itself after a few seconds (off: the player taps to continue).
    bool preloadConsent = true;
    bool autoStartGame = false;

    bool isPolicyPopupShowing = false;

    void start() override;
    void update() override;
    void onDestroy() override;

    // Controls.
    void ShowGDPRPopup();
    void CloseGDPRPopup();
    void AcceptOrriPrivayPolicy();
    void ExitGameYes();
    void ExitGameNo();
    void TermsofServiceLink();
    void PrivacyPolicyLink();
    void loadScene(const std::string& storyNumber);
    void loadLevelSelection();

    // The timed routines.
    void waitAndStartGame();
    void startGame();
    void preloadConsentDialog();

    // The back key of the intro screen (ignored while the privacy popup shows).
    void onBackKey();
    bool isExitPanelShowing() const;

    // The banner unit of this device class (phone or tablet).
    static std::string bannerUnit();
    static void resetStatics() { launchReported_ = false; }

  private:
    void reportLaunch();
    void detectVersion();
    void reportAdvertisingId();
    static void hideBanner();
    static void openPage(const std::string& what, const std::string& url);

    static inline bool launchReported_ = false;
};

}  // namespace launch
