#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"

namespace engine {
class GameObject;
class Text;
class TouchCamera;
}  // namespace engine

namespace hidden_object {

class GameTimer;
class HOUIScript;

// The rules of a hidden-object level ("HiddenObjectScene"): six objects of the picture to find within
// 120 seconds, three listed at a time; a tap that finds nothing costs 3 seconds; a paid hint marks a
// listed object and glides the camera to it; when the time is up, 25 more seconds can be bought; the
// sixth find opens the end screen.
//
// The screen holds the pictures of all 24 levels (levelPictures, one per level, all inactive in the
// data); the level's own picture is switched on when the screen is created, so that only its objects
// tagged "HiddenObject" take part.
class HOGameplayScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<HOGameplayScript>& t);

    enum class GameState { Briefing = 0, Playing = 1, Paused = 2, TimeOver = 3 };

    static inline const std::string hiddenObjectTag = "HiddenObject";
    static inline const std::string sceneName = "HiddenObjectScene";
    static inline const std::string endScene = "EndScene";
    static inline const std::string blankScene = "Blank";
    static inline const std::string storyListScene = "ChapterSelectionScreen";
    static constexpr float wrongTapPenalty = 3;
    static constexpr int extraTime = 25;
    static constexpr int listedSlots = 3;

    // The running level; set when the screen is created.
    static inline HOGameplayScript* CurrentLevel = nullptr;

    GameState CurState = GameState::Briefing;
    const int objectsToFind = 6;
    const int timeLimit = 120;
    bool isRunning = false;

    // --- scene fields ---
    std::vector<engine::GameObject*> mainObject;     // the key object of each level, by level - 1
    std::vector<engine::GameObject*> levelPictures;  // the picture of each level, by level - 1
    engine::Text* timerText = nullptr;
    engine::TouchCamera* mainCamera = nullptr;
    engine::GameObject* bugPanel = nullptr;    // blocks input while paused
    engine::GameObject* hintMarker = nullptr;  // template of the hint marker

    // --- the round ---
    std::vector<engine::GameObject*> allHiddenObjects;
    std::vector<int> selectedHiddenObjects;
    std::array<int, 3> activeHiddenObjects{-1, -1, -1};
    int objectsClicked = 0;
    bool isHintActive = false;
    int hintsUsedThisLevel = 0;
    engine::GameObject* hintGlowEffect = nullptr;  // the hint marker on screen
    GameTimer* timer = nullptr;
    HOUIScript* uiScript = nullptr;

    // --- controls and calls ---
    void onPlayButtonClicked();
    void StartPlaying();
    void ChangeState(GameState state);
    void pauseTime() { ChangeState(GameState::Paused); }
    void resumeTime() { ChangeState(GameState::Playing); }
    void ObjectClicked(int id);
    void objectClickResult(bool found);
    void OnHintClick();
    void TimeOver();
    void addTime();
    void reset();
    void backToMenu();

    // The level being played (currentHiddenObjectLevelNumber).
    static int levelNumber();
    // The object of allHiddenObjects at index, or nullptr.
    engine::GameObject* hiddenObject(int index) const;

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void resetStatics() { CurrentLevel = nullptr; }

  private:
    void showLevelPicture();
    void chooseObjects();
    void activate(int slot, int index);
};

}  // namespace hidden_object
