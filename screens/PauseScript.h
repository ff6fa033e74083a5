#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class GameObject;
}

namespace screens {

// The pause panel of story and hidden-object scenes (and the settings button of the end screen): replay,
// home, store and settings. While enabled it answers every "BackButtonReverse" by closing the settings
// panel.
class PauseScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PauseScript>& t);
    static inline const std::string hiddenObjectScene = "HiddenObjectScene";
    static inline const std::string storyListScene = "ChapterSelectionScreen";
    static inline const std::string storeScene = "Store";
    static inline const std::string endScene = "EndScene";

    // --- scene fields ---
    engine::GameObject* panel = nullptr;           // the dimming panel
    engine::GameObject* confetti = nullptr;        // optional decoration, hidden while the settings show
    engine::GameObject* settingsObject = nullptr;  // the settings panel
    engine::GameObject* iCloudMsg = nullptr;       // optional text, hidden when the settings open

    // --- controls ---
    void replayChapter();
    void replayHiddenObject();
    void homeButton();
    void loadStore(const std::string& type);
    void openSettings();
    void closeSettings(const std::string& text);
    void hidePanel(const std::string& text);

    void onEnable() override;
    void onDisable() override;

    // ---- hooks of later parts (kept across engine restarts; installed once per process) ----
    // The ad manager: no game scene runs any more; show an interstitial if one is due.
    static std::function<void()> leaveGameScene;
    // The flowchart camera: switch its controller off.
    static inline std::function<void()> cameraControllerOff;

  private:
    engine::Subscription backListener_;
};

}  // namespace screens
