#pragma once
#include <string>

#include "avatar/ChapterListLink.h"
#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace avatar {
class CharacterSelectionScript;
}

namespace screens {

// The chapter selection screen ("LevelSelectionScreen"): the current story's next chapter and its play
// control. Before a chapter starts it enforces the offline allowance, the heroine's name and look (the
// character selection panels of this screen, once per story) and the price of one move per chapter, with
// an out-of-moves popup that offers the moves store, a rewarded video and the free-move timer. It then
// loads the story scene "Story" + n + "Scene", or "HiddenObjectScene" for a direct hidden-object start.
//
// The live screen is published in LevelSelection (and, for the heroine panels, in
// avatar::ChapterListLink::levelselection) when it starts.
class LevelSelectionScript : public engine::Component, public avatar::ChapterListLink {
  public:
    static void describe(engine::TypeBuilder<LevelSelectionScript>& t);
    static inline const std::string sceneName = "LevelSelectionScreen";
    static inline const std::string hiddenObjectScene = "HiddenObjectScene";
    static inline const std::string storeScene = "Store";
    static inline const std::string videoSource = "Story";
    static constexpr float loadingTime = 5;  // seconds of the loading slider

    static inline LevelSelectionScript* LevelSelection = nullptr;

    // --- scene fields ---
    engine::GameObject* levelObjectPanel = nullptr;          // the chapter card with the play control
    engine::GameObject* startReqPanel = nullptr;             // play control that shows the move cost
    engine::GameObject* startChapPanel = nullptr;            // play control of a chapter already paid
    engine::GameObject* loadingObjectPanel = nullptr;        // shown while the chapter loads
    engine::Slider* progressSlider = nullptr;                // the loading panel's bar
    engine::GameObject* characterSelectionPanel = nullptr;   // heroine choice, stories 1 to 11
    engine::GameObject* avatarCustomizationPanel = nullptr;  // look customization, stories 12 to 14
    engine::GameObject* characterNamePanel = nullptr;        // name entry
    engine::GameObject* outofMovesPopup = nullptr;
    engine::GameObject* rewardPopup = nullptr;  // shown after a moves video
    engine::GameObject* offlinePopup = nullptr;
    engine::GameObject* panel = nullptr;  // dims the screen while the store is open on top
    // The heroine panels' controller (found on the screen when not set).
    avatar::CharacterSelectionScript* characterSelection = nullptr;

    // --- controls ---
    void checkLevelStatus();
    void loadNextLevel() override;
    void showCharacterNamePanel() override;
    void loadRequiredLevel(int chapter);
    void loadRequiredHiddenObjectLevel(int level);
    void loadStore(const std::string& type);
    void closeOutOfMoves();
    void watchAVideoOutOfMoves();
    void backButtonHandler();
    // Hides a popup of the screen: "offline", "reward", "moves" or "panel".
    void hidePanel(const std::string& name);

    // Loads the story scene (or the hidden-object scene) of the current chapter.
    void startLevel(bool hiddenObject);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void resetStatics() { LevelSelection = nullptr; }

  private:
    bool networkReachable() const;
    // The story's scene can be loaded; otherwise the player is told why not and false is returned.
    static bool storySceneAvailable();
    // The play control with the move cost for an unpaid chapter, the one without for a paid one.
    void showPlayControl();
    void openCharacterSelection(int story);
    void setHiddenObjectLevel();
    void requestScene(const std::string& scene);

    engine::Subscription backPanelListener_;
    engine::Subscription rewardListener_;
};

}  // namespace screens
