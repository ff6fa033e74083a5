#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
}
namespace localization {
class TextLocalize;
}

namespace story {

// The dress screen of a story scene: the chapter pauses and the heroine is shown twice, side by side, in
// the two outfits of a pair (the cheaper on the left, the dearer on the right). The player buys one, wears
// one bought before, or skips. The choice is stored, the heroine on the stage is dressed ("WearDress"),
// the flowcharts learn it ("selectedDress": 1 left, 2 right, 0 skipped) and the waiting block goes on.
// A purchase and its wearing are one unit of the store.
class InGameDressScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<InGameDressScript>& t);
    // The dress screen is open (the pause panel keeps the pause flag and the back key is ignored).
    static bool isDressScreenOn();

    std::string dressCode;
    engine::GameObject* dressPanel = nullptr;
    std::vector<engine::GameObject*> characters;
    engine::GameObject* leftCharacterObject = nullptr;
    engine::GameObject* rightCharacterObject = nullptr;
    engine::GameObject* leftCharacter = nullptr;
    engine::GameObject* rightCharacter = nullptr;
    engine::GameObject* leftPaidButton = nullptr;
    engine::GameObject* rightPaidButton = nullptr;
    engine::GameObject* leftWearButton = nullptr;
    engine::GameObject* rightWearButton = nullptr;
    engine::GameObject* leftPriceObject = nullptr;
    engine::GameObject* rightPriceObject = nullptr;
    engine::GameObject* leftPreviewButton = nullptr;
    engine::GameObject* leftHidePreviewButton = nullptr;
    engine::GameObject* rightPreviewButton = nullptr;
    engine::GameObject* rightHidePreviewButton = nullptr;
    localization::TextLocalize* leftDressText = nullptr;
    localization::TextLocalize* rightDressText = nullptr;
    engine::GameObject* outOfCoinPopup = nullptr;
    // The screen's own notice of the coins a video brought (the story's lies under the dress screen).
    engine::GameObject* rewardPopup = nullptr;
    engine::GameObject* storyCharactersObject = nullptr;
    // Kept for the scene layout; no behaviour.
    engine::GameObject* leftMoveObject = nullptr;
    engine::GameObject* rightMoveObject = nullptr;

    // Opens the screen for the outfit pair d (outfits d + "left" and d + "right").
    void callDressWindow(const std::string& code);
    // Buys and wears the outfit of a side ("left" or "right"), or shows the out-of-coins popup.
    void purchaseDress(const std::string& side);
    // Wears an outfit bought before.
    void WearDress(const std::string& side);
    // Skips: closes the screen without changing clothes.
    void closePopup(const std::string& ignored = "");
    // "hideleftpreview", "showleftpreview", "hiderightpreview", "showrightpreview".
    void TogglePreview(const std::string& which);
    void animateArrow(engine::GameObject* ignored, engine::GameObject* arrow);
    // The same with the two objects given by their paths (buttons and flowcharts name objects so).
    void animateArrowAt(const std::string& ignoredPath, const std::string& arrowPath);
    // "cheap_dress" or "expensive_dress".
    void ShowOutOfCoinsPopup(const std::string& item);
    // The close control of that popup: back to the two outfits.
    void closeOutOfCoinsPopup();
    // Its video offer: the story's rewarded video. When it pays out the coins are credited (by the ad
    // manager), the popup closes and the screen's reward notice shows; the player can then buy.
    void watchAVideoCoinsPopup();
    void closeRewardPopup();
    // The two figures from the first template.
    void LoadCharacters2();

    static inline const std::string closeButtonPath = "Canvas/Parent/OutOfCoinsPopup/CloseButton";

    void onEnable() override;
    void onDisable() override;

  private:
    void onVideoPaid();
    engine::Subscription rewardListener_;
    void makeFigures(int templateIndex);
    void dressFigure(engine::GameObject* figure, const std::string& outfit);
    void closeScreen();
    // The store writes of wearing side s (run alone, or inside the purchase's unit).
    void wearWrites(const std::string& side);
    void showSideButtons(const std::string& side, engine::GameObject* buy, engine::GameObject* wear);
    void checkDressAchievements();
};

}  // namespace story
