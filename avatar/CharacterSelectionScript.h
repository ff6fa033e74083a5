#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace avatar {

// The heroine's choice and naming on the chapter selection screen. For stories 1 to 11 three girls stand
// side by side and the player picks one; for stories 12 to 14 the look customization panel shows the
// story's single heroine. Both end in the name panel, whose submit saves the name per story and starts the
// chapter through the chapter selection screen (ChapterListLink).
//
// The screen fills the arrays by story: three girls, animators and name-panel figures per story at
// (n - 2) x 3 + 0, 1, 2 for stories 2 to 11, one name-panel figure per story at n + 18 for stories 12 to
// 14, one group of girls per story at n - 2, and the customization figures of stories 12 to 14 at n - 12.
// Stories 1 and 7 keep the screen's own girl1..3, animators and figures.
class CharacterSelectionScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CharacterSelectionScript>& t);
    static constexpr float nameDelay = 3;       // seconds from confirming to the name panel
    static constexpr float tweenTime = 3;       // seconds of the girls' scale and move tweens
    static constexpr float tappedScale = 1.2f;  // scale of the tapped girl

    // --- screen fields ---
    engine::InputField* inputName = nullptr;
    std::vector<engine::Animator*> characterAnimators;
    std::vector<engine::Animator*> allCharactersAnimatorsArray;
    engine::GameObject* girl1 = nullptr;
    engine::GameObject* girl2 = nullptr;
    engine::GameObject* girl3 = nullptr;
    std::vector<engine::GameObject*> allGirlsArray;
    engine::GameObject* selectedGirl1 = nullptr;
    engine::GameObject* selectedGirl2 = nullptr;
    engine::GameObject* selectedGirl3 = nullptr;
    std::vector<engine::GameObject*> selectedGirlArray;
    std::vector<engine::GameObject*> storyCharactersObject;
    std::vector<engine::GameObject*> avatarSelectionGirls;
    engine::GameObject* posLeft = nullptr;
    engine::GameObject* posRight = nullptr;
    engine::GameObject* centerObject = nullptr;
    engine::Button* selectButton = nullptr;
    engine::Button* characterNameSubmitButton = nullptr;
    // The name field holds a name that can be saved (see update()).
    bool hasOneKey = false;

    void start() override;
    // The submit button is interactable exactly while the name field holds a character other than the
    // space that stays in the stored name (a name of emoji only would be stored empty, so it cannot be
    // submitted either).
    void update() override;
    void onDisable() override;

    // --- controls ---
    // A tap on girl k (1 to 3).
    void showAvatar(int girl);
    // The select button: acts on the stored SelectedCharacter, not on its argument.
    void avatarSelected(int girl);
    void loadCharacterNamePanel();
    void saveCharacterName();
    // Moves an object to centerObject's position in 3 seconds, ignoring the game's time scale.
    void animateMain(engine::GameObject* object);

    // The customization figure of story n (12 to 14); nullptr for other stories or a missing entry.
    engine::GameObject* avatarSelectionGirl(int story) const;

    // "select_your_avatar" with the story, the chapter and the current story's look.
    static void SendSelectYourAvatarEvent();
    // The name offered when no name was typed before, by the stored language's English name.
    static std::string defaultName(const std::string& language);
    // The animator state of a moment ("waiting", "tapped", "chosen", "notChosenFirst", "notChosenSecond")
    // for the girls of story n: story 2 uses its own set.
    enum class Moment { Waiting, Tapped, Chosen, NotChosenFirst, NotChosenSecond };
    static std::string stateName(Moment moment, int story);

  private:
    void playOn(size_t animator, Moment moment);
    void playAll(Moment moment);
    void scaleGirl(engine::GameObject* girl, float scale);
    void showFigure(engine::GameObject* figure, bool show);
    bool takeStoryCast(int story);

    unsigned long pendingNamePanel_ = 0;
};

}  // namespace avatar
