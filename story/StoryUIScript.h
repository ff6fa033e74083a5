#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
}
namespace flow {
class Flowchart;
}

namespace story {

// The in-story display of a story scene. The chapter flowcharts call its operations by name (or bind
// them to buttons) to buy the chapter's paid response, remember and recall branch and dress-option
// choices, buy and wear accessories and dialogue dresses, offer the story's rewarded video when the coins
// run out, pause between scenes for an interstitial, and save and leave the chapter. Paid choices are two
// steps: the content checks the balance ("HasCoins" or a check operation below), then calls the spend
// operation; a spend the balance cannot cover is refused and brings up the out-of-coins popup instead.
//
// When it is created it points the save-point component at the story's save data (and loads it when
// enabled), and warns German players that stories from 4 on are not yet translated. While it lives, a
// priced menu option chosen without enough coins opens the out-of-coins popup.
class StoryUIScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StoryUIScript>& t);
    // The display of the story scene now playing (set when it starts).
    static inline StoryUIScript* storyuiscript = nullptr;
    static void resetStatics() { storyuiscript = nullptr; }

    // Placement of the story's rewarded video.
    static inline const std::string storyModeCoinsPlacement = "storymode_coins";
    // The out-of-coins popup's close button, placed when the popup opens.
    static inline const std::string closeButtonPath = "Canvas/Parent/OutOfCoinsPopup/CloseButton";

    // --- scene fields ---
    engine::GameObject* outofCoinsPopup = nullptr;
    engine::GameObject* rewardPopup = nullptr;
    engine::GameObject* noLanguagePopup = nullptr;
    engine::GameObject* adPopup = nullptr;

    // Every flowchart of the scene, refreshed by each operation that sets flowchart variables.
    std::vector<flow::Flowchart*> flowchart;
    // An interstitial was started from this scene and has not handed control back yet.
    bool isInterstitialShowing = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

    // --- paid response ---
    void useCoinsForDialogue();
    // --- out of coins ---
    void showOutofCoinsPopup();
    void closeCoinsPopup();
    void watchAVideoCoinsPopup();
    // The close controls of the coins-rewarded popup and of the not-yet-translated notice.
    void closeRewardPopup();
    void closeNoLanguagePopup();
    // --- branches and dress options ---
    void selectedBranch(int option);
    void checkWhichBranchToTake(int chapter);
    void selectedDressNum(int option);
    void checkDressNum(int chapter);
    // --- accessories and dialogue dresses ---
    void useCoinsForAccessory(const std::string& item);
    void checkIfAccessoryAlreadyUnlocked(const std::string& item);
    void useAccessoryOrNot(bool wear, const std::string& item);
    void useCoinsForDress(const std::string& item);
    void checkIfDressAlreadyUnlocked(const std::string& item);
    void wearDefaultDress();
    // --- scene changes, sound, waiting blocks, leaving ---
    void checkInterstitialonSceneChange();
    void ToggleStorySound();
    void continueExecutionBlock(const std::string& ignored = "");
    void SaveAndExitFunction();

    // The text of the not-yet-translated notice for a story.
    static std::string germanNoticeText(int story);
    // Lets every running block of the loaded scenes go past the command it waits on.
    static void continueEveryBlock();
    // Sets a variable on every flowchart of the loaded scenes.
    static void setIntegerOnEveryFlowchart(const std::string& name, int value);
    static void setBooleanOnEveryFlowchart(const std::string& name, bool value);

  private:
    void showNoLanguageNotice();
    void refreshFlowcharts();
    // Shows the popup when the balance does not cover price; true when it does.
    bool coinsCover(int price);
    void onStoryVideoPaid();

    engine::Subscription rewardListener_;
};

}  // namespace story
