#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/Subscription.h"
#include "engine/TypeRegistry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace hidden_object {

class HOGameplayScript;

// The display of a hidden-object level, on the same object as HOGameplayScript: the three listed names
// with their strike-through lines, the found counter, the briefing text and the title, the price labels
// of the hint and add-time buttons, pause and resume, the tutorial of each story's first level, and the
// popups for missing coins, time over and rewards. All texts come from the localization table by key.
class HOUIScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<HOUIScript>& t);

    static inline const std::string briefingKeyPrefix = "hiddentext";
    static inline const std::string videoPlacement = "coins_ingame";
    static inline const std::string videoLocation = "Story";
    static inline const std::string outOfCoinsCloseButton = "Canvas/Parent/OutOfCoinsPopup/CloseButton";

    // --- scene fields ---
    std::vector<engine::GameObject*> objectsArray;        // the three name slots (localized texts)
    std::vector<engine::GameObject*> selectionLineArray;  // the strike-through line of each slot
    engine::Text* objectCountText = nullptr;
    engine::GameObject* outofCoinsPopup = nullptr;
    engine::GameObject* outOfTimePopup = nullptr;
    engine::GameObject* outOfTimeNoCoinsPopup = nullptr;
    engine::GameObject* outOfTimeCoinsPopup = nullptr;
    engine::GameObject* rewardPopup = nullptr;
    engine::Text* hintsCoinText = nullptr;
    engine::Text* timerCoinText = nullptr;
    engine::GameObject* pauseObject = nullptr;
    engine::GameObject* gameStartText = nullptr;  // the briefing text (a localized text)
    engine::GameObject* playPopup = nullptr;
    engine::GameObject* tutorial = nullptr;

    bool hintAlreadyUsed = false;
    int coinsRequiredForHint = 0;

    // The live display (reached by the rewarded-video handler and the back handler).
    static inline HOUIScript* houScript = nullptr;
    // The no-coins variant of the out-of-time popup was shown and the coins were not looked at since.
    static inline bool isTimerNoCoinsPopOn = false;

    // --- controls ---
    void OnClickOnUseHintBtn();
    void onPauseClicked();
    void onResumeClicked();
    void closeCoinsPopup();
    void OutOfCoinClose();
    void hideOutOfCoinsPanel();
    void hideOutOfTimePanel();
    void watchAVideoCoinsPopup();
    void watchAVideoTimerPopup();
    void HideBugPanel();
    void hideRewardPopup();

    // --- called by the level ---
    void SetObjectToFind(int slot, const std::string& name);
    void IncrObjectFind(int found, int total);
    void showTimerOverPanel();
    // A new price on the hint label, and on the add-time label too when bothLabels.
    void setPrice(int price, bool bothLabels);

    // --- events ---
    void showPause(const std::string& text);
    void showPlayPopup(const std::string& text);
    void checkPopupStatus(const std::string& text);

    // The screen update of a rewarded video that paid out for this level (the ad manager runs it for the
    // placement "coins_ingame" while the display lives): the out-of-coins popup goes,
    // an open out-of-time popup switches to its coins variant, the reward popup shows.
    void rewardGranted();

    // Whether the level opens with the tutorial (the first level of each story: 1, 7, 13, 19).
    static bool hasTutorial(int level);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    static void resetStatics() {
        houScript = nullptr;
        isTimerNoCoinsPopOn = false;
    }

  private:
    HOGameplayScript* level() const;
    void pause();
    void resume();
    void watchVideo();
    void showTimerVariant(bool noCoins);
    engine::Subscription backListener_;
    engine::Subscription tutorialListener_;
    engine::Subscription storeListener_;
    engine::Subscription rewardListener_;
};

}  // namespace hidden_object
